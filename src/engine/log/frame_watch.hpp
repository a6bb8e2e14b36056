#pragma once
// Where the frame being made is, for a watchdog on another thread to name when a
// frame is stuck. Phases are string literals; a detail is copied.

#include <string>
#include <string_view>

namespace crumb::frame_watch {

// The frame is now in `phase` ("drawing"); any detail is cleared.
void at(const char* phase);
// A detail of the phase ("rasterising picture", "cake"); an empty kind clears it.
// Only for steps that may take long: it takes a lock.
void detail(std::string_view kind, std::string_view what);

// "drawing (rasterising picture "cake")", and the seconds since that phase began.
std::string where();
double seconds_there();

}  // namespace crumb::frame_watch
