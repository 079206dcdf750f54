// What Gelmar's graphics and output windows reach of the application that
// opens them, through one registry: the program's engine, the host of its
// runs with the Esc latch, the registry of open windows, and the tables the
// 3D view and the function graph follow or move. The graphics layer declares
// it; the application implements it and registers it for as long as it
// lives, so these windows never include the application's headers.
#pragma once
#include <cstdint>
#include <optional>

namespace common {
class EscLatch;
}

namespace gelmar {

struct Engine;
class EngineHost;
struct OpenWindows;

// The tables whose focus the 3D view shows or moves.
enum class ViewTable {
    Grid,
    MinimumGrid,
    Coordinates,
    Blocks,
    NodeBcs,
    OutputNodes,
    OutputBlocks,
    Colours,
    ClipColours
};

class WindowRegistry {
  public:
    virtual Engine& GetEngine() = 0;
    // The host the application's runs report to, and its Esc latch.
    virtual EngineHost& GetHost() = 0;
    virtual common::EscLatch& GetEscLatch() = 0;
    virtual OpenWindows& GetWindows() = 0;

    // Whether the table is open.
    virtual bool TableOpen(ViewTable table) = 0;
    // The grid-line box (x lower, x upper, y lower, y upper, z lower, z
    // upper) the open Grid, Minimum Grid or Coordinates table selects, and
    // its axis (1 x, 2 y, 3 z); false when the table is closed or selects
    // nothing.
    virtual bool SelectedSpan(ViewTable table, std::uint16_t span[6], int& axis) = 0;
    // The record (block, node BC, output node or output block) of the open
    // table's focus row; -1 when the table is closed or has none.
    virtual int FocusedRecord(ViewTable table) = 0;
    // The open table's focus goes to the row of the record (block index or
    // colour number) at the column; nothing when the table is closed.
    virtual void GoToRecord(ViewTable table, int record, int column) = 0;
    // The Functions table's selected row (1-based); none while it is closed.
    virtual std::optional<int> SelectedFunctionRow() = 0;

  protected:
    ~WindowRegistry() = default;
};

// Registers the application's registry; Unregister takes it away again
// when it is still the one registered.
void RegisterWindowRegistry(WindowRegistry* registry);
void UnregisterWindowRegistry(const WindowRegistry* registry);
// The registered registry; reached only while one is registered.
WindowRegistry& TheRegistry();

// The engine and the open windows of the registered registry.
Engine& TheEngine();
OpenWindows& TheWindows();

} // namespace gelmar
