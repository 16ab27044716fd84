#pragma once

// Prepares the embedded web view's engine without loading it. Call once, before the
// application object is made.
namespace WebEngineSetup {
void beforeApplication();
} // namespace WebEngineSetup
