// MD5 throughput of our engine against OpenSSL's in the same run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <vector>

#include "net/MD5Aide.h"

namespace {

// Hashes one prebuilt buffer over and over with CMD5Aide and with OpenSSL's EVP interface, at 64
// bytes, 4 KiB and 1 MiB each, so the two byte rates can be set side by side. Both cases take the
// same repeatable bytes from Input, filled before the timed loop starts.
std::vector<BYTE> Input(size_t size) {
  std::vector<BYTE> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<BYTE>(i * 131 + 7);
  return data;
}

void BM_MD5Aide(benchmark::State& state) {
  const auto data = Input(static_cast<size_t>(state.range(0)));
  CMD5Aide md5;
  BYTE digest[CMD5Aide::kDigestSize];
  for (auto _ : state) {
    md5.MD5Update(data.data(), data.size());
    md5.MD5Final(digest);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_OpenSslMD5(benchmark::State& state) {
  const auto data = Input(static_cast<size_t>(state.range(0)));
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const EVP_MD* md5 = EVP_md5();
  BYTE digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  for (auto _ : state) {
    // EVP_DigestFinal_ex finishes the context, so each pass must initialise it again. The context
    // itself is reused, which keeps its allocation out of the timing.
    EVP_DigestInit_ex(ctx, md5, nullptr);
    EVP_DigestUpdate(ctx, data.data(), data.size());
    EVP_DigestFinal_ex(ctx, digest, &length);
    benchmark::DoNotOptimize(digest);
  }
  EVP_MD_CTX_free(ctx);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_MD5Aide)->Arg(64)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(BM_OpenSslMD5)->Arg(64)->Arg(4 << 10)->Arg(1 << 20);
