// The graphics and output windows that the application, the document and
// the run driver reach: the 3D view and its frame, the File Open preview, the
// range dialogs and the graphic output window.
#pragma once
#include "gelmar/graphics/GraphView.h"
#include "gelmar/graphics/GraphicOutputDlg.h"
#include "gelmar/graphics/PreviewWnd.h"
#include "gelmar/graphics/RangeDialogs.h"
#include "platform/ui/App.h"
#include "platform/ui/Dialog.h"
