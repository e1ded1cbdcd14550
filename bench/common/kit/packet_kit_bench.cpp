// The kit's AES block cipher against OpenSSL's (both keyed once, ECB over whole blocks), the
// key schedule, and CRC-32 throughput. OPENSSL_ia32cap=~0x200000200000000 turns OpenSSL's
// AES-NI and vector paths off, for a reference without hardware AES.
#include "bench/RatioReporter.h"
#include "common/kit/CCRC_32.h"
#include "common/kit/CRijndael.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <vector>

namespace {

// Both ciphers are given this one key, so they do the same work on the same input.
const unsigned char kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

std::vector<unsigned char> data(size_t n) {
    std::vector<unsigned char> bytes(n);
    // A fixed pattern, so runs are repeatable: the first bytes are 7, 38 and 69, and the sequence
    // repeats after 256 bytes.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    return bytes;
}

// The key is set once before the loop, which leaves only the block cipher in the measured time;
// AesSetKey measures the schedule by itself.
void AesEcb_ours(benchmark::State& state, bool encipher, CRijndael::Path path) {
    auto input = data(static_cast<size_t>(state.range(0)));
    std::vector<unsigned char> output(input.size());
    CRijndael aes(path);
    aes.set_key(kKey, 128);
    // The division drops a partial block, while the throughput below counts the full argument, so
    // arguments should be multiples of the block size.
    size_t blocks = input.size() / CRijndael::kBlockSize;
    for (auto _ : state) {
        if (encipher) {
            aes.encryptBlocks(input.data(), output.data(), blocks);
        } else {
            aes.decryptBlocks(input.data(), output.data(), blocks);
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void AesEcb_reference(benchmark::State& state, bool encipher) {
    auto input = data(static_cast<size_t>(state.range(0)));
    // OpenSSL's update call may in general write up to a block more than its input, hence the 16
    // spare bytes.
    std::vector<unsigned char> output(input.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, kKey, nullptr, encipher ? 1 : 0);
    // With padding on, a decrypting update holds back its last block until the final call. Turning
    // it off lets every iteration process exactly the whole input, with nothing carried into the
    // next.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    for (auto _ : state) {
        int n = 0;
        EVP_CipherUpdate(ctx, output.data(), &n, input.data(), static_cast<int>(input.size()));
        benchmark::DoNotOptimize(output.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void AesEncrypt_ours(benchmark::State& state) {
    AesEcb_ours(state, true, CRijndael::Path::kFastest);
}
void AesEncrypt_reference(benchmark::State& state) {
    AesEcb_reference(state, true);
}
void AesDecrypt_ours(benchmark::State& state) {
    AesEcb_ours(state, false, CRijndael::Path::kFastest);
}
// The table path, which processors without the AES instructions take.
void AesEncrypt_tables(benchmark::State& state) {
    // Names the table path explicitly, so it is measured even on a processor where kFastest would
    // choose something else.
    AesEcb_ours(state, true, CRijndael::Path::kTable);
}
void AesDecrypt_tables(benchmark::State& state) {
    AesEcb_ours(state, false, CRijndael::Path::kTable);
}
void AesDecrypt_reference(benchmark::State& state) {
    AesEcb_reference(state, false);
}

// The "/ours" and "/reference" parts let RatioReporter match the runs size by size.
BENCHMARK(AesEncrypt_ours)->Name("AesEncrypt/ours")->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(AesEncrypt_reference)->Name("AesEncrypt/reference")->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(AesDecrypt_ours)->Name("AesDecrypt/ours")->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(AesDecrypt_reference)->Name("AesDecrypt/reference")->Arg(64)->Arg(1024)->Arg(16384);
// A name with "/tables" gets no line in the ratio table; its time shows only in the console
// report.
BENCHMARK(AesEncrypt_tables)->Name("AesEncrypt/tables")->Arg(1024);
BENCHMARK(AesDecrypt_tables)->Name("AesDecrypt/tables")->Arg(1024);

void AesSetKey(benchmark::State& state) {
    CRijndael aes(state.range(0) ? CRijndael::Path::kFastest : CRijndael::Path::kTable);
    for (auto _ : state) {
        aes.set_key(kKey, 128);
        // Makes the compiler treat memory as read here, so the stores of a repeated, identical key
        // schedule are not dropped as redundant.
        benchmark::ClobberMemory();
    }
}
// Argument: 1 for the fastest path, 0 for the tables.
BENCHMARK(AesSetKey)->Arg(1)->Arg(0);

void Crc32(benchmark::State& state) {
    auto input = data(static_cast<size_t>(state.range(0)));
    CCRC_32 crc;
    // The checksum is otherwise unused, and passing it on keeps the calculation from being
    // optimized away.
    for (auto _ : state) benchmark::DoNotOptimize(crc.CalcCRC(input.data(), input.size()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Crc32)->Arg(20)->Arg(1024)->Arg(65536);

}  // namespace

// runWithRatios replaces the library's usual main, because the ratio table needs its own reporter.
int main(int argc, char** argv) {
    return quib::bench::runWithRatios(argc, argv);
}
