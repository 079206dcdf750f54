// Inserting and deleting list records, with the lists' margins and limits.
#include "gelmar/model/editing/ListEdits.h"

#include "gelmar/model/output/OutputReport.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"

#include <algorithm>
#include <array>

namespace gelmar {

namespace {

// Records the array grows by when an insert finds it full.
std::size_t Margin(ModelList list)
{
    // Only these three lists get a smaller margin; every other RecordArray list grows by 100. The
    // sun obstacles and ventilation flows also fall to the default, but their fixed arrays never
    // take a margin.
    switch (list) {
    case ModelList::BorderBcs:
    case ModelList::Controls:
        return 50;
    case ModelList::MaterialBcs:
        return 10;
    default:
        return 100;
    }
}

template <typename T, typename Size>
bool InsertInto(RecordArray<T, Size>& a, std::size_t at, std::size_t margin, std::size_t limit,
                const T& record, EngineHost& host)
{
    // Insert is handed the position, the growth margin and the list's limit. A false return is
    // reported here as an out-of-memory failure, and the caller then sees false.
    if (!a.Insert(at, margin, limit, record)) {
        ReportOutOfMemory(host);
        return false;
    }
    return true;
}

template <typename T, std::size_t N, typename Count>
bool InsertInto(std::array<T, N>& a, Count& count, std::size_t at, const T& record)
{
    // The fixed std::array lists keep their count in a separate model field, passed by reference
    // so it can be raised here.
    const std::size_t n = static_cast<std::size_t>(count);
    // A position past the end appends: with 3 records and at = 7, the new record goes to index 3.
    at = std::min(at, n);
    // Shifts records [at, n) up by one slot, back to front so that none is overwritten before it
    // is moved. Index n must exist, so this relies on InsertListRecord's count-against-limit check
    // leaving room.
    std::move_backward(a.begin() + static_cast<std::ptrdiff_t>(at),
                       a.begin() + static_cast<std::ptrdiff_t>(n),
                       a.begin() + static_cast<std::ptrdiff_t>(n + 1));
    a[at] = record;
    count = static_cast<Count>(n + 1);
    return true;
}

template <typename It> void RemoveAt(It first, std::size_t count, std::size_t at)
{
    std::move(first + static_cast<std::ptrdiff_t>(at + 1), first + static_cast<std::ptrdiff_t>(count),
              first + static_cast<std::ptrdiff_t>(at));
}

} // namespace

std::size_t ListCount(const ModelStore& m, ModelList list)
{
    switch (list) {
    case ModelList::NodeBcs:
        // The int counts are clamped at zero, so a negative count reads as an empty list and not
        // as a huge size_t.
        return static_cast<std::size_t>(std::max(m.nodeBcs.count, 0));
    case ModelList::BorderBcs:
        return static_cast<std::size_t>(std::max(m.borderBcs.count, 0));
    case ModelList::MaterialBcs:
        return static_cast<std::size_t>(std::max(m.materialBcs.count, 0));
    case ModelList::Functions:
        // The functions and controls counts are returned as stored, without the clamp.
        return m.functions.count;
    case ModelList::OutputNodes:
        return static_cast<std::size_t>(std::max(m.outputNodes.count, 0));
    case ModelList::OutputBlocks:
        return static_cast<std::size_t>(std::max(m.outputBlocks.count, 0));
    case ModelList::ReportItems:
        return static_cast<std::size_t>(std::max(m.reportItems.count, 0));
    case ModelList::SunObstacles:
        return static_cast<std::size_t>(std::max(m.sunObstacleCount, 0));
    case ModelList::VentilationFlows:
        return static_cast<std::size_t>(std::max(m.ventFlowCount, 0));
    case ModelList::Controls:
        return m.controls.count;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

std::size_t ListLimit(ModelList list)
{
    switch (list) {
    case ModelList::Functions:
    case ModelList::Controls:
        return kMaxCount16;
    case ModelList::SunObstacles:
        return kMaxSunObstacles;
    case ModelList::VentilationFlows:
        return kMaxVentilationFlows;
    default:
        return kMaxListRecords;
    }
}

std::string ListFullMessage(ModelList list)
{
    // The message is built from ListLimit, so it names the same limit the insert check used.
    return "The list is full: a model holds at most " + std::to_string(ListLimit(list)) +
           " of these records.";
}

bool InsertListRecord(ModelStore& m, ModelList list, std::size_t at, EngineHost& host)
{
    const std::size_t limit = ListLimit(list);
    // A full list is refused before any allocation, with a message box and not the out-of-memory
    // report.
    if (ListCount(m, list) >= limit) {
        host.MessageBox(ListFullMessage(list), MessageStyle::Ok);
        return false;
    }
    const std::size_t margin = Margin(list);
    switch (list) {
    case ModelList::NodeBcs:
        return InsertInto(m.nodeBcs, at, margin, limit, NodeBcRecord{}, host);
    case ModelList::BorderBcs:
        return InsertInto(m.borderBcs, at, margin, limit, BorderFaceBcRecord{}, host);
    case ModelList::MaterialBcs:
        return InsertInto(m.materialBcs, at, margin, limit, MaterialBcRecord{}, host);
    case ModelList::Functions:
        return InsertInto(m.functions, at, margin, limit, FunctionRecord{}, host);
    case ModelList::OutputNodes:
        return InsertInto(m.outputNodes, at, margin, limit, OutputNodeRecord{}, host);
    case ModelList::OutputBlocks:
        // The only new record that depends on the model; every other list gets a value-initialised
        // record.
        return InsertInto(m.outputBlocks, at, margin, limit, DefaultOutputBlock(m), host);
    case ModelList::ReportItems:
        return InsertInto(m.reportItems, at, margin, limit, ReportItemRecord{}, host);
    case ModelList::SunObstacles:
        // For the fixed arrays no margin, limit or host is passed, and the insert cannot fail once
        // the count check has passed.
        return InsertInto(m.sunObstacles, m.sunObstacleCount, at, SunObstacleRecord{});
    case ModelList::VentilationFlows:
        return InsertInto(m.ventFlows, m.ventFlowCount, at, VentilationFlowRecord{});
    case ModelList::Controls:
        return InsertInto(m.controls, at, margin, limit, ControlRecord{}, host);
    }
    return false;
}

bool DeleteListRecord(ModelStore& m, ModelList list, std::size_t at)
{
    const std::size_t count = ListCount(m, list);
    // Covers the empty list and any index past the end: nothing changes and the result is false.
    if (at >= count)
        return false;
    switch (list) {
    case ModelList::NodeBcs:
        m.nodeBcs.Remove(at);
        break;
    case ModelList::BorderBcs:
        m.borderBcs.Remove(at);
        break;
    case ModelList::MaterialBcs:
        m.materialBcs.Remove(at);
        break;
    case ModelList::Functions:
        m.functions.Remove(at);
        break;
    case ModelList::OutputNodes:
        m.outputNodes.Remove(at);
        break;
    case ModelList::OutputBlocks:
        m.outputBlocks.Remove(at);
        break;
    case ModelList::ReportItems:
        m.reportItems.Remove(at);
        break;
    case ModelList::SunObstacles:
        // count is the count before the delete, as read by ListCount; the tail is moved first and
        // the count is lowered after.
        RemoveAt(m.sunObstacles.begin(), count, at);
        --m.sunObstacleCount;
        break;
    case ModelList::VentilationFlows:
        RemoveAt(m.ventFlows.begin(), count, at);
        --m.ventFlowCount;
        break;
    case ModelList::Controls:
        m.controls.Remove(at);
        break;
    }
    return true;
}

} // namespace gelmar
