// The batch calculation of one opened model.
#include "dralo/model/calc/BatchRun.h"

#include "dralo/model/editing/En10077.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/store/ColourQueries.h"

#include <filesystem>
#include <system_error>

namespace dralo {

namespace {

// Writes the prepared drawing's bitmap where its data file names it, unless
// that file holds these bytes already or is another file the caller keeps.
// NotStarted when it was kept, Failed (said) when it could not be written.
// The bitmap then holds the model's bytes: it is the model's own.
CalcResult WriteDrawingBitmap(EditSession& s, const ReplaceFileQuestion& mayReplace)
{
    BitmapModel& m = s.model;
    std::error_code ec;
    const bool there = std::filesystem::exists(m.bitmapPath, ec);
    if (!there || !ModelBmpFileHolds(m, m.bitmapPath)) {
        if (there && !mayReplace(m.bitmapPath))
            return CalcResult::NotStarted;
        if (!WriteModelBmp(m, m.bitmapPath)) {
            s.host.MessageBox(FileOpenText(m.bitmapPath), MessageStyle::Ok);
            return CalcResult::Failed;
        }
    }
    m.ownBitmapPath = m.bitmapPath;
    return CalcResult::Done;
}

} // namespace

CalcResult RunBatchCalculation(EditSession& s, RunState& run, const ReplaceFileQuestion& mayReplace)
{
    BitmapModel& m = s.model;
    if (m.fromDxf)
        PrepareEn10077Model(s);
    // A model the window offers no Calc System for (no boundary colour, say)
    // is not calculated, and nothing is written for it, not even a
    // drawing's bitmap.
    if (const std::string why = CalcSystemRefusal(m); !why.empty()) {
        s.host.MessageBox(why, MessageStyle::Ok);
        s.host.SetModified(false);
        return CalcResult::Failed;
    }
    if (m.fromDxf) {
        if (const CalcResult written = WriteDrawingBitmap(s, mayReplace); written != CalcResult::Done) {
            s.host.SetModified(false);
            return written;
        }
    }
    const CalcResult result = RunCalcSystem(m, run, s.undo, s.host, true);
    s.host.SetModified(false);
    return result;
}

} // namespace dralo
