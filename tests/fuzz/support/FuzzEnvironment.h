#pragma once

#include <QByteArray>
#include <QString>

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
} // namespace FuzzEnvironment

// A broken invariant ends the run the way a sanitizer does, so libFuzzer keeps the input.
[[noreturn]] void fuzzFail(const char *what, const QByteArray &detail = QByteArray());
#define FUZZ_CHECK(cond, detail)                                                                   \
    do {                                                                                           \
        if (!(cond))                                                                               \
            fuzzFail(#cond, detail);                                                               \
    } while (0)
