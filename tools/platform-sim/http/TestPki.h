#pragma once
// A certificate authority and server certificates made fresh in memory for one run, so
// nothing secret is ever stored. Keys are P-256, certificates last a day.
#include <openssl/ssl.h>

#include <memory>
#include <string>

namespace zg::sim::http {

class TestPki {
 public:
  // A new authority named commonName; null members when the library refused.
  explicit TestPki(const std::string& commonName);
  ~TestPki();
  TestPki(const TestPki&) = delete;
  TestPki& operator=(const TestPki&) = delete;

  bool valid() const { return key_ && cert_; }
  // The authority's certificate in PEM, for the client's trusted-roots file.
  std::string caPem() const;
  bool writeCaFile(const std::string& path) const;

  // A TLS server context whose certificate, signed by this authority, names
  // subjectAltNames (OpenSSL's text form, e.g. "IP:127.0.0.1,DNS:localhost"). Caller frees.
  SSL_CTX* serverContext(const std::string& subjectAltNames) const;

 private:
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

}  // namespace zg::sim::http
