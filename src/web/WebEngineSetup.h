#pragma once

// Prepares the embedded web view's engine without loading it. Call once, before the
// application object is made.
namespace WebEngineSetup {
// The most a page's script may hold, in MiB.
constexpr int kPageScriptHeapMiB = 512;
void beforeApplication();
} // namespace WebEngineSetup
