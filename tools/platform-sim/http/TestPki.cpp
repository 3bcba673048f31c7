/*
 * Builds a throwaway certificate authority in memory and issues server certificates from it. The
 * constructor makes the self-signed root; its PEM form goes to the client as a trust anchor, while
 * serverContext() creates a fresh key and a certificate signed by the root, wrapped in a TLS
 * context ready for a server.
 */
#include "tools/platform-sim/http/TestPki.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>

namespace zg::sim::http {

namespace {

EVP_PKEY* NewKey() { return EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"); }

// value uses OpenSSL's configuration syntax, and text it cannot parse makes this return false. For
// a self-signed certificate, cert and issuer are the same object.
bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) return false;
  // X509_add_ext stores a copy, so the extension is freed here either way.
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// The result is unsigned: callers add the extensions first and sign last, because the signature
// covers them. A null issuer makes the certificate name itself as issuer.
X509* NewCertificate(EVP_PKEY* subjectKey, const std::string& commonName, X509* issuer,
                     long serial) {
  X509* cert = X509_new();
  if (!cert) return nullptr;
  // The field counts from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Starting an hour back tolerates a client clock that runs slightly behind; the certificate
  // expires after a day.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, subjectKey);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  return cert;
}

}  // namespace

TestPki::TestPki(const std::string& commonName) {
  key_ = NewKey();
  if (!key_) return;
  cert_ = NewCertificate(key_, commonName, nullptr, 1);
  if (!cert_) return;
  // The subject key identifier is needed later: keyid:always in serverContext() copies it from
  // this certificate.
  const bool ok = AddExtension(cert_, cert_, NID_basic_constraints, "critical,CA:TRUE") &&
                  AddExtension(cert_, cert_, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                  AddExtension(cert_, cert_, NID_subject_key_identifier, "hash") &&
                  X509_sign(cert_, key_, EVP_sha256()) > 0;
  if (!ok) {
    X509_free(cert_);
    cert_ = nullptr;
  }
}

TestPki::~TestPki() {
  X509_free(cert_);
  EVP_PKEY_free(key_);
}

std::string TestPki::caPem() const {
  if (!valid()) return std::string();
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert_);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // data points into the BIO's own buffer, so it is copied before the BIO is freed.
  std::string pem(data, static_cast<size_t>(size));
  BIO_free(bio);
  return pem;
}

bool TestPki::writeCaFile(const std::string& path) const {
  const std::string pem = caPem();
  if (pem.empty()) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(pem.data(), 1, pem.size(), file) == pem.size();
  // fclose stands first so that it runs even after a short write, and its result catches data that
  // failed to flush.
  return std::fclose(file) == 0 && ok;
}

// The caller owns the returned context. subjectAltNames is written like DNS:localhost; any failure
// on the way gives null.
SSL_CTX* TestPki::serverContext(const std::string& subjectAltNames) const {
  if (!valid()) return nullptr;
  // Shared by all instances, so certificates issued in one process get distinct serials from 101
  // on; the root has 1.
  static std::atomic<long> serial{100};
  EVP_PKEY* key = NewKey();
  if (!key) return nullptr;
  X509* cert = NewCertificate(key, "loopback content server", cert_, ++serial);
  bool ok = cert && AddExtension(cert, cert_, NID_basic_constraints, "critical,CA:FALSE") &&
            AddExtension(cert, cert_, NID_key_usage, "critical,digitalSignature") &&
            AddExtension(cert, cert_, NID_ext_key_usage, "serverAuth") &&
            AddExtension(cert, cert_, NID_subject_alt_name, subjectAltNames) &&
            AddExtension(cert, cert_, NID_authority_key_identifier, "keyid:always") &&
            X509_sign(cert, key_, EVP_sha256()) > 0;
  SSL_CTX* ctx = ok ? SSL_CTX_new(TLS_server_method()) : nullptr;
  ok = ctx && SSL_CTX_use_certificate(ctx, cert) == 1 && SSL_CTX_use_PrivateKey(ctx, key) == 1 &&
       SSL_CTX_check_private_key(ctx) == 1;
  // The context holds its own references to the certificate and key, so these are released on
  // success as well.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok && ctx) {
    SSL_CTX_free(ctx);
    ctx = nullptr;
  }
  return ctx;
}

}  // namespace zg::sim::http
