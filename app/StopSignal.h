#pragma once
// The user's request to stop (Ctrl-C or a polite kill): SIGINT and SIGTERM only raise a flag, which
// the headless loop reads between frames, so the frame under way finishes, the finished runs are
// reported and written, and the program ends with 128 + the signal's number (130 / 143).
// A second request while the first is being served ends the program at once, as without the flag.
namespace app {

class StopSignal {
public:
  static void Install();  // once, before play
  static int Received();  // 0, or the number of the first signal received
};

}  // namespace app
