#pragma once

// While one lives, the work Qt hands to a thread pool from the GUI thread (the raster engine's
// parallel fills, an image's conversion in parts) runs right there on the GUI thread instead, so
// that the painting's time off the CPU is its own waits (a sleep in a widget's paint) and never
// its wait for the pool's threads to wake, which the cores it runs on and their load decide (a
// painting with no wait in it measured 0.1 ms on one pair of cores and 0.9 on another). The CPU
// the parts take is the same either way. The pool's start is defined in the benchmark program,
// ahead of Qt's, and passes every other call on (PaintingOnOneThread.cpp). One at a time.
class PaintingOnOneThread {
public:
  PaintingOnOneThread();
  ~PaintingOnOneThread();
  PaintingOnOneThread(const PaintingOnOneThread&) = delete;
  PaintingOnOneThread& operator=(const PaintingOnOneThread&) = delete;

  // Whether work handed to a pool from the GUI thread runs there now.
  static bool Active();
};
