// The graphic output window's rules without a window (see GraphicOutputRules.h).
#include "gelmar/graphics/core/GraphicOutputRules.h"

#include <algorithm>
#include <cstdio>

namespace gelmar {

// Example: step 10, frequency 3 and end 100 give interval 30, and 100/30*30 = 90. A non-positive
// interval or end gives 0.
long long LastSavedTime(const SavedTimes& times)
{
    const long long interval = times.Interval();
    return interval > 0 && times.end > 0 ? times.end / interval * interval : 0;
}

long long SavedTimeAtOrBefore(long long time, const SavedTimes& times)
{
    // A step or frequency of 0 counts as 1, so the division is never by zero. Example: with
    // interval 30 and end 100, time 75 gives 60, time 200 is capped at 90, and a negative time
    // gives 0.
    const long long interval = std::max(1LL, times.step) * std::max(1LL, times.frequency);
    const long long at = std::max(0LL, time) / interval * interval;
    return std::min(at, std::max(0LL, times.end) / interval * interval);
}

long long NextSavedTime(long long current, const SavedTimes& times)
{
    if (!times.Walkable())
        return current;
    // With interval 30 and end 100, time 60 goes to 90, and 90 goes to 0 because 120 is past the
    // end.
    const long long next = current + times.Interval();
    // Past the last saved time there are no results: back to the start.
    return current < times.end && next <= times.end ? next : 0;
}

long long PreviousSavedTime(long long current, const SavedTimes& times)
{
    if (!times.Walkable())
        return current;
    // From 0 or below the walk wraps to the last saved time, e.g. 90, and from 30 it goes to 0.
    if (current <= 0)
        return LastSavedTime(times);
    const long long previous = current - times.Interval();
    return previous < 0 ? 0 : previous;
}

FrameLoopResult RunFrameLoop(const SavedTimes& times, long long currentTime,
                             const std::function<bool(long long time)>& draw,
                             const std::function<bool(int index)>& write)
{
    FrameLoopResult result;
    result.lastTime = currentTime;
    if (!times.Walkable())
        return result;
    // With interval 30 and end 100 the frames are at 0, 30, 60 and 90. write gets the count
    // written so far as its index, so frames are numbered from 0 without gaps.
    for (long long time = 0; time <= times.end; time += times.Interval()) {
        if (!draw(time)) {
            result.stopped = true;
            break;
        }
        if (!write(result.written))
            break;
        ++result.written;
        result.lastTime = time;
    }
    return result;
}

long long AnimationFrameCount(const SavedTimes& times)
{
    // Example: a last saved time of 90 and interval 30 give 90/30+1 = 4 frames, the same number
    // the loop writes.
    return times.Walkable() ? LastSavedTime(times) / times.Interval() + 1 : 0;
}

std::string AnimationImagePath(const std::string& folder, const std::string& name, int index,
                               const std::string& extension)
{
    // %04d pads to four digits, so index 7 gives 0007, and larger indices print in full.
    char number[16];
    std::snprintf(number, sizeof number, "%04d", index);
    return folder + name + number + extension;
}

} // namespace gelmar
