#pragma once

namespace eng {

// Back to the state of a fresh start, in an order where nothing still alive
// reaches something already gone: the running scene ends and the pool is
// drained, then input listeners, then animations, sheet frames, pictures and
// fonts (users before what they use), then sound, the settings store, file
// lookup (roots, search paths, writable folder, parsed files), the device
// overrides, the clock and random source, and the hidden counters and
// report-once lists. Tests call it around every case; the log sink is the
// caller's and stays.
void resetEngine();

} // namespace eng
