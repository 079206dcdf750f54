// Defaults of the seams: the import of a bitmap section, and the record in
// the focused row of the open condition tables.
#include "gelmar/app/ModelSeams.h"

#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/model/files/SectionImport.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"

namespace gelmar {

namespace {

// Gives the focused record of the open view of this type, or -1 when no such view is open.
template <class TView> int FocusRecordOf()
{
    const TView* view = FindOpenView<TView>();
    return view ? view->FocusRecord() : -1;
}

ModelSeams Defaults()
{
    ModelSeams s;
    // e.model is assigned only after ImportModelFile returns, so a thrown EngineError leaves the
    // current model in place; the error is shown through the engine's host and false is returned.
    s.importFile = [](const std::string& path) {
        Engine& e = TheEngine();
        try {
            e.model =
                ImportModelFile(e.startupColours, e.startupSettings, e.parameters, path, g_app.programFolder);
        } catch (const EngineError& error) {
            ShowError(e.host, error);
            return false;
        }
        return true;
    };
    s.focusedNodeBc = [] { return FocusRecordOf<CNodeView>(); };
    s.focusedOutputNode = [] { return FocusRecordOf<COutNodeView>(); };
    s.focusedOutputBlock = [] { return FocusRecordOf<COutBlockView>(); };
    s.selectedFunction = [] { return FocusRecordOf<CFuncView>(); };
    return s;
}

} // namespace

ModelSeams& Seams()
{
    // Function-local static, built on first use.
    static ModelSeams seams = Defaults();
    return seams;
}

void ResetSeams()
{
    // Assigns new defaults into the same object, so references already taken from Seams() stay
    // valid and see the defaults.
    Seams() = Defaults();
}

} // namespace gelmar
