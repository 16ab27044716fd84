#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>

class FakeNetwork;

// What every fuzz target stands on: the Qt application object, the device services as
// doubles (an in-memory network, key vault, browser and keep-awake, a clock that stands
// still, a private data folder), quiet Qt messages, and the check that stops a run.
namespace FuzzEnvironment {
// Once per process, from LLVMFuzzerInitialize.
void init(int *argc, char ***argv);
FakeNetwork &network();
// Back to a clean device between inputs: no stored profiles, nothing opened, the clock
// where it was.
void resetDevice();
// Runs what the event loop would run next: queued calls and deferred deletes.
void settle();
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
// Most inputs are a first line of words and a body: the two, the line feed dropped.
inline std::pair<QByteArray, QByteArray> firstLineAndRest(const QByteArray &input)
{
    const qsizetype nl = input.indexOf('\n');
    return nl < 0 ? std::pair {input, QByteArray()} : std::pair {input.left(nl), input.mid(nl + 1)};
}
} // namespace FuzzEnvironment

// A target that needs nothing but the environment.
#define REVEZ_FUZZ_INITIALIZE                                                                      \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                   \
    {                                                                                              \
        FuzzEnvironment::init(argc, argv);                                                         \
        return 0;                                                                                  \
    }

// A broken invariant ends the run the way a sanitizer does, so libFuzzer keeps the input.
[[noreturn]] void fuzzFail(const char *what, const QByteArray &detail = QByteArray());
#define FUZZ_CHECK(cond, detail)                                                                   \
    do {                                                                                           \
        if (!(cond))                                                                               \
            fuzzFail(#cond, detail);                                                               \
    } while (0)
