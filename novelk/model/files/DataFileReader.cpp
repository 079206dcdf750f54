// Reader of the Novelk data file: the shared reader of the format
// (kernels::NvkFileReader) over the model store, with what is Novelk's own:
// the settings of its key tables, the view point, the report lines and the
// coordinates, extent, areas and element U values computed after a read.
#include "common/core/KeyedLines.h"
#include "common/core/NumberText.h"
#include "common/kernels/NvkFileReader.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/files/GraphicReportLine.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/Errors.h"
#include "novelk/model/store/RunState.h"
#include "novelk/model/store/SettingKeys.h"
#include "platform/core/Text1252.h"

#include <new>
#include <optional>

namespace novelk {

namespace {

using kernels::NvkKey;

// What the Novelk store adds to the shared reader.
class NovelkFileKeys {
  public:
    using Error = EngineError;

    NovelkFileKeys(const ProgramParameters& parameters, ReadMode mode)
        : m_parameters(parameters), m_mode(mode)
    {
    }

    static EngineError TooManyBlocks() { return EngineError::TooManyBlocks(); }

    void Key(ModelStore& m, int key, const kernels::NvkLine& line)
    {
        const char* p = line.values;
        switch (key) {
        case NvkKey("vwpt="): {
            float a = 0, b = 0;
            Check(common::ScanFloat(p, a) && common::ScanFloat(p, b));
            m.output.viewAzimuth = a;
            m.output.viewAltitude = b;
            return;
        }
        case NvkKey("naue="):
            m.report.elementName = platform::Cp1252ToUtf8(line.text);
            return;
        case NvkKey("rptu="): {
            int f = 0;
            Check(common::ScanInt(p, f) && f >= 0 && f <= 1);
            m.report.transmittanceP = m.report.transmittanceQ = f;
            return;
        }
        case NvkKey("grep="):
            // Ten values or the line is passed over; the first eight such
            // lines fill the model's entries in order.
            if (m_graphicEntries < kGraphicReportEntries &&
                ReadGraphicReportLine(p, m.report.graphicReport[static_cast<std::size_t>(m_graphicEntries)]))
                ++m_graphicEntries;
            return;
        default:
            break;
        }
        // The scalar settings.
        const std::string_view name = kernels::NvkKeyName(key);
        ForEachSettingTable(m, [this, name, p](auto table, auto& record) {
            if (const auto* e = common::FindKey(table, name))
                Check(common::ReadKeyValues(*e, p, record, m_parameters, common::ValueScan::AsField));
        });
    }

    void AfterRead(ModelStore& m) const
    {
        ComputeGridCoordinates(m);
        for (int k = 0; k < 3; ++k) {
            m.clipLo[k] = 0;
            m.clipHi[k] = m.axes[static_cast<std::size_t>(k)].n;
        }
        ComputeModelExtent(m);
        if (m_mode == ReadMode::Open) {
            ComputeAreas(m);
            ComputeElementUValues(m);
        }
    }

  private:
    static void Check(bool good)
    {
        if (!good)
            throw common::BadLine{};
    }

    const ProgramParameters& m_parameters;
    ReadMode m_mode;
    int m_graphicEntries = 0;
};

using DataFileReader = kernels::NvkFileReader<ModelStore, NovelkFileKeys>;

} // namespace

void ReadDataFile(ModelStore& m, RunState& run, const ProgramParameters& parameters, const std::string& path,
                  ReadMode mode, EngineHost& host)
{
    if (mode == ReadMode::Insert) {
        NovelkFileKeys keys(parameters, mode);
        DataFileReader reader(m, keys, path, mode);
        // Open first: a file that cannot be read changes nothing.
        if (!reader.Open())
            throw EngineError::FileOpen(path);
        // A failed insert gives the model back whole: its colours, widths
        // and blocks as they were before the file's lines.
        std::optional<ModelStore> before;
        try {
            before.emplace(m);
        } catch (const std::bad_alloc&) {
            throw EngineError::Memory();
        }
        try {
            reader.Read();
        } catch (...) {
            m = std::move(*before);
            throw;
        }
        return;
    }
    ModelStore read = ReadModelFile(parameters, path, mode);
    FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
    FreeWorkArrays(run, WorkGroup::Solver, host);
    m = std::move(read);
}

ModelStore ReadModelFile(const ProgramParameters& parameters, const std::string& path, ReadMode mode)
{
    ModelStore read;
    ResetModel(read, parameters);
    read.dataFilePath = path;
    const ReadMode readMode = mode == ReadMode::Insert ? ReadMode::Open : mode;
    NovelkFileKeys keys(parameters, readMode);
    DataFileReader reader(read, keys, path, readMode);
    if (!reader.Open())
        throw EngineError::FileOpen(path);
    reader.Read();
    return read;
}

} // namespace novelk
