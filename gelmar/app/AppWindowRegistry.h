// The application's side of the window registry (WindowRegistry.h): the
// engine, host and open windows of the application object, and the open
// tables through their links (TableLinks.h). The application object holds
// one for as long as it lives; it registers itself when made.
#pragma once
#include "gelmar/graphics/WindowRegistry.h"

namespace gelmar {

class CGelmarApp;

class AppWindowRegistry final : public WindowRegistry {
  public:
    explicit AppWindowRegistry(CGelmarApp& app);
    ~AppWindowRegistry();
    AppWindowRegistry(const AppWindowRegistry&) = delete;
    AppWindowRegistry& operator=(const AppWindowRegistry&) = delete;

    Engine& GetEngine() override;
    EngineHost& GetHost() override;
    common::EscLatch& GetEscLatch() override;
    OpenWindows& GetWindows() override;
    bool TableOpen(ViewTable table) override;
    bool SelectedSpan(ViewTable table, std::uint16_t span[6], int& axis) override;
    int FocusedRecord(ViewTable table) override;
    void GoToRecord(ViewTable table, int record, int column) override;
    std::optional<int> SelectedFunctionRow() override;

  private:
    CGelmarApp& m_app;
};

} // namespace gelmar
