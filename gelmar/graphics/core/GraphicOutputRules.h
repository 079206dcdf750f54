// The rules of the graphic output window that need no window: the walk
// through the saved time steps and the files of an animation's frames; the
// panes, printed sizes and image names are the shared ones.
#pragma once
#include "common/kernels/picture/PictureOutputRules.h"

#include <functional>
#include <string>

namespace gelmar {

// Panes, printed sizes and image file names: the shared rules.
using kernels::FigureFileName;
using kernels::IsBmpPath;
using kernels::LayoutPicturePanes;
using kernels::PicturePanes;
using kernels::PrintBitmapSize;
using kernels::PrintPageSize;

// The saved results of a transient calculation: one every step x frequency
// seconds from 0 up to the end time.
struct SavedTimes {
    long long step = 0;
    long long frequency = 0;
    long long end = 0;

    long long Interval() const { return step * frequency; }
    // Whether there is more than one saved time to walk through: with a zero
    // frequency, end time or interval there is none.
    bool Walkable() const { return frequency > 0 && end > 0 && Interval() > 0; }
};

// The saved time after the current one; after the last saved time (the last
// multiple of the interval not beyond the end) comes 0. The current time
// itself when there is nothing to walk through.
long long NextSavedTime(long long current, const SavedTimes& times);
// The saved time before the current one (never below 0); before 0 comes the
// last saved time. The current time itself when there is nothing to walk
// through.
long long PreviousSavedTime(long long current, const SavedTimes& times);
// The last multiple of the interval not beyond the end time.
long long LastSavedTime(const SavedTimes& times);
// The time of the saved step at or before a time (Go To): the results of a
// time between two saved steps are those of the earlier one, and past the
// last saved step those of the last. The steps are those the step files are
// numbered by (a step or frequency of 0 counting as 1).
long long SavedTimeAtOrBefore(long long time, const SavedTimes& times);

// The frames of an animation (an image series, an AVI file): one for each
// saved time from 0 up to the end time. For each time, draw loads its
// results and draws its picture, false when Esc stopped the picture: that
// frame is not written and the loop ends. Then write(index) writes the
// frame; false ends the loop. Nothing runs when there is nothing to walk
// through.
struct FrameLoopResult {
    int written = 0;
    // The time of the last frame written; the time before the loop when
    // none was.
    long long lastTime = 0;
    bool stopped = false;
};
FrameLoopResult RunFrameLoop(const SavedTimes& times, long long currentTime,
                             const std::function<bool(long long time)>& draw,
                             const std::function<bool(int index)>& write);

// The number of frames of an animation: one for each saved time from 0 up
// to the end time; none when there is nothing to walk through.
long long AnimationFrameCount(const SavedTimes& times);

// The file of frame i of an animation chosen as folder + name + extension:
// folder + name + "%04d" of i + extension.
std::string AnimationImagePath(const std::string& folder, const std::string& name, int index,
                               const std::string& extension);

} // namespace gelmar
