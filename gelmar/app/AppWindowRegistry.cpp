// The application's window registry (see AppWindowRegistry.h).
#include "gelmar/app/AppWindowRegistry.h"

#include "gelmar/app/GelmarApp.h"
#include "gelmar/app/TableLinks.h"
#include "gelmar/app/TableViews.h"

namespace gelmar {

namespace {

// The open table of the kind in the active document, or null.
CView* OpenLinkedTable(ViewTable table)
{
    // Each table kind maps to the view class that shows it. A kind with no open view of that class
    // gives null, and so does any value the switch does not list.
    switch (table) {
    case ViewTable::Grid:
        return FindOpenView<CGridView>();
    case ViewTable::MinimumGrid:
        return FindOpenView<CMinGridView>();
    case ViewTable::Coordinates:
        return FindOpenView<CCoordView>();
    case ViewTable::Blocks:
        return FindOpenView<CBlockView>();
    case ViewTable::NodeBcs:
        return FindOpenView<CNodeView>();
    case ViewTable::OutputNodes:
        return FindOpenView<COutNodeView>();
    case ViewTable::OutputBlocks:
        return FindOpenView<COutBlockView>();
    case ViewTable::Colours:
        return FindOpenView<CColorView>();
    case ViewTable::ClipColours:
        return FindOpenView<CClipColorView>();
    }
    return nullptr;
}

} // namespace

AppWindowRegistry::AppWindowRegistry(CGelmarApp& app) : m_app(app)
{
    // The registry registers itself for its whole lifetime and unregisters in the destructor, so
    // lookups reach it only while it exists.
    RegisterWindowRegistry(this);
}

AppWindowRegistry::~AppWindowRegistry()
{
    UnregisterWindowRegistry(this);
}

Engine& AppWindowRegistry::GetEngine()
{
    return m_app.GetEngine();
}

EngineHost& AppWindowRegistry::GetHost()
{
    return m_app.GetHost();
}

common::EscLatch& AppWindowRegistry::GetEscLatch()
{
    // The host object also serves as the Esc latch, since AppEngineHost derives from both
    // EngineHost and common::EscLatch.
    return m_app.GetHost();
}

OpenWindows& AppWindowRegistry::GetWindows()
{
    return m_app.GetWindows();
}

bool AppWindowRegistry::TableOpen(ViewTable table)
{
    return OpenLinkedTable(table) != nullptr;
}

bool AppWindowRegistry::SelectedSpan(ViewTable table, std::uint16_t span[6], int& axis)
{
    // When the table is closed, OpenLinkedTable gives null, and that pointer is passed to the
    // table helpers unchanged.
    return GetSelectedSpan(OpenLinkedTable(table), span, axis);
}

int AppWindowRegistry::FocusedRecord(ViewTable table)
{
    return gelmar::FocusedRecord(OpenLinkedTable(table));
}

void AppWindowRegistry::GoToRecord(ViewTable table, int record, int column)
{
    GoToCell(OpenLinkedTable(table), record, column);
}

std::optional<int> AppWindowRegistry::SelectedFunctionRow()
{
    // With no open function view the answer is empty (nullopt), which no row number can be
    // confused with.
    if (const CFuncView* functions = FindOpenView<CFuncView>())
        return functions->GetSelectedRow();
    return std::nullopt;
}

} // namespace gelmar
