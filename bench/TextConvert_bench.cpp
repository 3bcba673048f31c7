// Our conversions against glibc iconv (one descriptor reused across iterations) on the
// same text: a nickname-sized record and a long text, three Chinese characters to one
// ASCII letter, as server texts run.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "net/TextConvert.h"

namespace {

struct Corpus {
  std::string gbk;
  std::u16string utf16;
  std::string utf8;
};

Corpus MakeCorpus(int characters) {
  Corpus c;
  unsigned seed = 12345;
  for (int i = 0; i < characters; ++i) {
    seed = seed * 1103515245u + 12345u;
    if (i % 4 == 3) {
      c.gbk.push_back(static_cast<char>('a' + (seed >> 16) % 26));
      continue;
    }
    // A GB2312 ideograph: rows 0xB0-0xD6, trail 0xA1-0xFE.
    unsigned lead = 0xB0 + (seed >> 8) % 0x27;
    unsigned trail = 0xA1 + (seed >> 20) % 0x5E;
    c.gbk.push_back(static_cast<char>(lead));
    c.gbk.push_back(static_cast<char>(trail));
  }
  c.utf16.resize(c.gbk.size() + 1);
  c.utf16.resize(static_cast<size_t>(gbk2unicode(c.gbk.c_str(), &c.utf16[0], static_cast<int>(c.utf16.size()))));
  c.utf8.resize(c.utf16.size() * 3 + 1);
  c.utf8.resize(static_cast<size_t>(unicode2utf(c.utf16.c_str(), &c.utf8[0], static_cast<int>(c.utf8.size()))));
  return c;
}

const Corpus& CorpusFor(int characters) {
  static Corpus small = MakeCorpus(32);
  static Corpus large = MakeCorpus(16384);
  return characters <= 32 ? small : large;
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) std::abort();
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  size_t Convert(const void* in, size_t inSize, void* out, size_t outSize) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* ip = const_cast<char*>(static_cast<const char*>(in));
    char* op = static_cast<char*>(out);
    size_t outLeft = outSize;
    iconv(cd_, &ip, &inSize, &op, &outLeft);
    return outSize - outLeft;
  }

 private:
  iconv_t cd_;
};

void BM_GbkToUtf16(benchmark::State& state) {
  const Corpus& c = CorpusFor(static_cast<int>(state.range(0)));
  std::vector<TCHAR> out(c.gbk.size() + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(gbk2unicode(c.gbk.c_str(), out.data(), static_cast<int>(out.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.gbk.size()));
}

void BM_GbkToUtf16_Iconv(benchmark::State& state) {
  const Corpus& c = CorpusFor(static_cast<int>(state.range(0)));
  Iconv cd("UTF-16LE", "CP936");
  std::vector<TCHAR> out(c.gbk.size() + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(cd.Convert(c.gbk.data(), c.gbk.size(), out.data(), out.size() * 2));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.gbk.size()));
}

void BM_Utf16ToGbk(benchmark::State& state) {
  const Corpus& c = CorpusFor(static_cast<int>(state.range(0)));
  std::vector<char> out(c.utf16.size() * 2 + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(unicode2gbk(c.utf16.c_str(), out.data(), static_cast<int>(out.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.utf16.size() * 2));
}

void BM_Utf16ToGbk_Iconv(benchmark::State& state) {
  const Corpus& c = CorpusFor(static_cast<int>(state.range(0)));
  Iconv cd("CP936", "UTF-16LE");
  std::vector<char> out(c.utf16.size() * 2 + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(cd.Convert(c.utf16.data(), c.utf16.size() * 2, out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.utf16.size() * 2));
}

void BM_Utf16ToUtf8(benchmark::State& state) {
  const Corpus& c = CorpusFor(static_cast<int>(state.range(0)));
  std::vector<char> out(c.utf16.size() * 3 + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(unicode2utf(c.utf16.c_str(), out.data(), static_cast<int>(out.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.utf16.size() * 2));
}

void BM_Utf16ToUtf8_Iconv(benchmark::State& state) {
  const Corpus& c = CorpusFor(static_cast<int>(state.range(0)));
  Iconv cd("UTF-8", "UTF-16LE");
  std::vector<char> out(c.utf16.size() * 3 + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(cd.Convert(c.utf16.data(), c.utf16.size() * 2, out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.utf16.size() * 2));
}

void BM_Utf8ToUtf16(benchmark::State& state) {
  const Corpus& c = CorpusFor(static_cast<int>(state.range(0)));
  std::vector<TCHAR> out(c.utf8.size() + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(utf2unicode(c.utf8.c_str(), out.data(), static_cast<int>(out.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.utf8.size()));
}

void BM_Utf8ToUtf16_Iconv(benchmark::State& state) {
  const Corpus& c = CorpusFor(static_cast<int>(state.range(0)));
  Iconv cd("UTF-16LE", "UTF-8");
  std::vector<TCHAR> out(c.utf8.size() + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(cd.Convert(c.utf8.data(), c.utf8.size(), out.data(), out.size() * 2));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.utf8.size()));
}

}  // namespace

BENCHMARK(BM_GbkToUtf16)->Arg(32)->Arg(16384);
BENCHMARK(BM_GbkToUtf16_Iconv)->Arg(32)->Arg(16384);
BENCHMARK(BM_Utf16ToGbk)->Arg(32)->Arg(16384);
BENCHMARK(BM_Utf16ToGbk_Iconv)->Arg(32)->Arg(16384);
BENCHMARK(BM_Utf16ToUtf8)->Arg(32)->Arg(16384);
BENCHMARK(BM_Utf16ToUtf8_Iconv)->Arg(32)->Arg(16384);
BENCHMARK(BM_Utf8ToUtf16)->Arg(32)->Arg(16384);
BENCHMARK(BM_Utf8ToUtf16_Iconv)->Arg(32)->Arg(16384);
