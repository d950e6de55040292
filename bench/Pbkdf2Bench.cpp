// Times WpaPassphraseToPsk against OpenSSL's PKCS5_PBKDF2_HMAC_SHA1 on the same input
// (4096 rounds, 32 bytes) and prints the ratio of the two at the end. Before timing it
// checks that both produce the same key.

#include "station/crypto/Pbkdf2.h"
#include "station/crypto/Sha1.h"

#include <benchmark/benchmark.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

const char kPassphrase[] = "ThisIsAPassword";
const char kSsid[] = "ThisIsASSID";
const int kIterations = 4096;
const int kKeyLength = 32;

// The buffer has room for two whole 20-byte SHA-1 outputs, which a 32-byte key spans; SameKeys
// compares just the first kKeyLength bytes.
bool OursDerive(BYTE out[40])
{
    return WpaPassphraseToPsk(kPassphrase, int(std::strlen(kPassphrase)), kSsid, int(std::strlen(kSsid)), out) == 1;
}

bool OpenSslDerive(unsigned char out[kKeyLength])
{
    return PKCS5_PBKDF2_HMAC_SHA1(kPassphrase, int(std::strlen(kPassphrase)),
                                  reinterpret_cast<const unsigned char*>(kSsid), int(std::strlen(kSsid)), kIterations,
                                  kKeyLength, out) == 1;
}

void Ours(benchmark::State& state)
{
    BYTE out[40];
    for (auto _ : state) {
        OursDerive(out);
        // Makes the result count as used, so that the compiler cannot drop the derivation being
        // timed.
        benchmark::DoNotOptimize(out);
    }
}

void OursPortable(benchmark::State& state)
{
    // The switch outlives this function, so it is set back after the loop; otherwise later
    // derivations would stay on the portable path. Both calls are outside the timed loop.
    Sha1ForcePortable(true);
    BYTE out[40];
    for (auto _ : state) {
        OursDerive(out);
        benchmark::DoNotOptimize(out);
    }
    Sha1ForcePortable(false);
}

void OpenSsl(benchmark::State& state)
{
    unsigned char out[kKeyLength];
    for (auto _ : state) {
        OpenSslDerive(out);
        benchmark::DoNotOptimize(out);
    }
}

// The function names given here are the keys main looks up in `best`; after a rename on one side
// only, the ratio is silently not printed.
BENCHMARK(Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursPortable)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenSsl)->Unit(benchmark::kMicrosecond);

// Console output as usual, and the fastest time per benchmark for the summary.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Skips failed runs and the aggregates (mean, median and so on) that come with
            // repetitions, leaving measured runs.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            auto found = best.find(name);
            // Keeps the minimum, the run least disturbed by other work: 910, 895 and 902 leave
            // 895.
            if (found == best.end() || time < found->second) best[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> best;
};

// Checks both of our paths against the one OpenSSL key, so a wrong result is never timed. The
// portable result is held in a variable so that the switch is set back before the function
// returns.
bool SameKeys()
{
    BYTE ours[40];
    unsigned char theirs[kKeyLength];
    if (!OursDerive(ours) || !OpenSslDerive(theirs)) {
        std::fprintf(stderr, "a derivation failed\n");
        return false;
    }
    if (std::memcmp(ours, theirs, kKeyLength) != 0) {
        std::fprintf(stderr, "the derived keys differ\n");
        return false;
    }
    Sha1ForcePortable(true);
    const bool portableOk = OursDerive(ours) && std::memcmp(ours, theirs, kKeyLength) == 0;
    Sha1ForcePortable(false);
    if (!portableOk) std::fprintf(stderr, "the portable derivation differs\n");
    return portableOk;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left in argv is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!SameKeys()) return 2;
    std::printf("Both produce the same 32-byte key. SHA extensions: %s. %s\n",
                Sha1UsesShaExtensions() ? "used" : "not available", OpenSSL_version(OPENSSL_VERSION));

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ours = reporter.best.find("Ours");
    const auto portable = reporter.best.find("OursPortable");
    const auto openssl = reporter.best.find("OpenSsl");
    // A benchmark filter can leave entries out, so each one is looked for before use. Times of 900
    // and 600 print 1.500; above 1 means slower than OpenSSL.
    if (openssl != reporter.best.end() && openssl->second > 0) {
        if (ours != reporter.best.end()) std::printf("ratio ours/OpenSSL = %.3f\n", ours->second / openssl->second);
        if (portable != reporter.best.end())
            std::printf("ratio ours (portable)/OpenSSL = %.3f\n", portable->second / openssl->second);
    }
    return 0;
}
