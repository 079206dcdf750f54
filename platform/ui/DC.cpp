// Device contexts over QPainter.
#include "platform/ui/DC.h"

#include "platform/core/Memory.h"
#include "platform/ui/SysColor.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WndWidget.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Which DC holds the painter of a device at the moment.
std::map<QPaintDevice*, const CDC*>& PainterOwners()
{
    // Keyed by device, so that at most one CDC holds an active painter on a device. Painter ends
    // another owner's painter before beginning its own, because a device takes only one active
    // QPainter at a time. EndPainter erases the entry only when this DC is the recorded owner.
    static std::map<QPaintDevice*, const CDC*> owners;
    return owners;
}

// Shared defaults: ResetState points the state at them, and SelectObject falls back to them on
// null. So m_s.pen, m_s.brush and m_s.font stay non-null after construction.
CPen& DefaultPen()
{
    static CPen pen(PS_SOLID, 1, 0);
    return pen;
}
CBrush& DefaultBrush()
{
    static CBrush brush(RGB(255, 255, 255));
    return brush;
}
CFont& DefaultFont()
{
    // Built once, on first use, from the font GetMessageFont reports; DEFAULT_GUI_FONT in
    // StockObject returns this same object.
    static CFont font = [] {
        CFont f;
        LOGFONT lf;
        GetMessageFont(&lf);
        f.CreateFontIndirect(&lf);
        return f;
    }();
    return font;
}

// Stock objects are function-local statics, so each index gives the same object on every call and
// no DC owns it. An unknown index gives null, which SelectStockObject passes back without
// selecting anything.
CGdiObject* StockObject(int index)
{
    static CBrush white(RGB(255, 255, 255)), ltgray(RGB(192, 192, 192)), gray(RGB(128, 128, 128)),
        black(RGB(0, 0, 0));
    // MakeBrush turns this brush's m_null flag into Qt::NoBrush, so shapes drawn with it get no
    // fill.
    static CBrush null = [] {
        CBrush b;
        b.CreateNullBrush();
        return b;
    }();
    static CPen whitePen(PS_SOLID, 1, RGB(255, 255, 255)), blackPen(PS_SOLID, 1, 0), nullPen(PS_NULL, 1, 0);
    switch (index) {
    case WHITE_BRUSH:
        return &white;
    case LTGRAY_BRUSH:
        return &ltgray;
    case GRAY_BRUSH:
        return &gray;
    case BLACK_BRUSH:
        return &black;
    case NULL_BRUSH:
        return &null;
    case WHITE_PEN:
        return &whitePen;
    case BLACK_PEN:
        return &blackPen;
    case NULL_PEN:
        return &nullPen;
    case DEFAULT_GUI_FONT:
        return &DefaultFont();
    default:
        return nullptr;
    }
}

// SetRopFor applies the result only when the target is an image. Any other mode, R2_COPYPEN among
// them, draws source-over.
QPainter::CompositionMode RopMode(int rop2)
{
    switch (rop2) {
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// Text shown without the '&' mnemonic marks ("&&" stays one '&').
QString StripPrefix(const std::string& s)
{
    // Traced: "Save && &Quit" gives "Save & Quit". A lone '&' is dropped, a doubled one keeps one
    // and skips its twin, and a trailing '&' is dropped.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += s[i];
    }
    return QString::fromStdString(out);
}

} // namespace

// Ends whichever DC's painter is active on the device, so that the image can be changed with no
// painter bound to it. CClientDC calls this before the surface prepares its picture in the backing
// image.
void ReleasePaintersOf(QPaintDevice* device)
{
    auto& owners = PainterOwners();
    if (auto it = owners.find(device); it != owners.end())
        it->second->EndPainterPublic();
}

CDC::CDC()
{
    ResetState();
}

CDC::~CDC()
{
    // Ends an active painter before the object goes, since the owner map would otherwise keep this
    // pointer.
    DeleteDC();
}

void CDC::ResetState()
{
    // Every attribute goes back to State's defaults, then pen, brush and font are pointed at the
    // shared defaults. The SaveDC stack and the current position are cleared too.
    m_s = State{};
    m_s.pen = &DefaultPen();
    m_s.brush = &DefaultBrush();
    m_s.font = &DefaultFont();
    m_saved.clear();
    m_pos = CPoint();
}

// Any painter on the old device is ended first, since a QPainter stays bound to the device it
// began on. The next Painter call begins one on the new device.
void CDC::SetTarget(QPaintDevice* device, QImage* image)
{
    EndPainter();
    m_device = device;
    m_image = image;
}

// The reference DC is ignored. SelectObject(CBitmap*) works only once m_memory is set here.
BOOL CDC::CreateCompatibleDC(CDC*)
{
    DeleteDC();
    m_memory = true;
    // Drawing before a bitmap is selected goes to a 1x1 monochrome bitmap.
    static CBitmap stock = [] {
        CBitmap b;
        b.CreateCompatibleBitmap(nullptr, 1, 1);
        return b;
    }();
    m_bitmap = &stock;
    SetTarget(&stock.Image(), &stock.Image());
    return TRUE;
}

// Also run by the destructor and CreateCompatibleDC. It leaves the DC with no device, so Painter
// returns null and drawing calls do nothing or return FALSE until a new target is set.
BOOL CDC::DeleteDC()
{
    EndPainter();
    m_device = nullptr;
    m_image = nullptr;
    m_bitmap = nullptr;
    m_memory = false;
    ResetState();
    return TRUE;
}

// Only an image device also becomes m_image, which GetPixel, BitBlt sources and ROP2 modes depend
// on; any other device leaves m_image null.
void CDC::AttachDevice(QPaintDevice* device, bool printing)
{
    SetTarget(device,
              device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr);
    m_bPrinting = printing;
}

int CDC::StartDoc(const std::string& docName)
{
    // Fails with -1 unless the device is a QPrinter; otherwise only the document name is set and
    // the page flag starts over.
    auto* printer = dynamic_cast<QPrinter*>(m_device);
    if (!printer)
        return -1;
    printer->setDocName(QString::fromStdString(docName));
    m_pageStarted = false;
    // The job opens with its first page, so that the page set-up (the
    // orientation) may still change before it.
    return 1;
}

int CDC::StartPage()
{
    // The first StartPage after StartDoc only begins the painter. Every later one asks the device
    // for a new page and returns -1 if it refuses.
    auto* paged = dynamic_cast<QPagedPaintDevice*>(m_device);
    if (!paged || !Painter())
        return -1;
    if (m_pageStarted && !paged->newPage())
        return -1;
    m_pageStarted = true;
    return 1;
}

int CDC::EndPage()
{
    // Nothing is flushed here: a page ends with the next StartPage's newPage or with EndDoc ending
    // the painter.
    return m_device ? 1 : -1;
}

int CDC::EndDoc()
{
    // Ending the painter on a printer finishes the job; clearing the flag lets a later StartDoc
    // and StartPage begin afresh.
    EndPainter();
    m_pageStarted = false;
    return 1;
}

int CDC::AbortDoc()
{
    // The printer is told to abort before its painter is ended; on other devices only the painter
    // is ended.
    if (auto* printer = dynamic_cast<QPrinter*>(m_device))
        printer->abort();
    EndPainter();
    m_pageStarted = false;
    return 1;
}

// Begins the painter lazily on first use and after any target change. Returns null when there is
// no device or begin fails, and the drawing methods turn that into FALSE or a no-op.
QPainter* CDC::Painter() const
{
    if (!m_device)
        return nullptr;
    if (!m_painter.isActive()) {
        auto& owners = PainterOwners();
        // Takes the device from another DC that holds it, so that two CDCs on one backing image
        // can draw in turn.
        if (auto it = owners.find(m_device); it != owners.end() && it->second != this)
            it->second->EndPainter();
        if (!m_painter.begin(m_device))
            return nullptr;
        owners[m_device] = this;
        // Antialiasing is off, so lines and fills land on whole pixels; text stays smoothed.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        // The clip kept in m_s must be given again to each newly begun painter.
        ApplyClip();
    }
    // Refreshed on every call, because SetMapMode, SetWindowOrg and the like change only m_s and
    // never the painter.
    m_painter.setTransform(Transform());
    return &m_painter;
}

void CDC::EndPainter() const
{
    if (m_painter.isActive()) {
        m_painter.end();
        auto& owners = PainterOwners();
        // The entry is dropped only if it still names this DC, so ending a painter never clears
        // another DC's ownership.
        if (auto it = owners.find(m_device); it != owners.end() && it->second == this)
            owners.erase(it);
    }
}

void CDC::ApplyClip() const
{
    if (!m_painter.isActive())
        return;
    // The clip region is in device units, so it is set under the identity transform and the
    // logical mapping is put back afterwards. Set under the mapping, it would be scaled and
    // shifted.
    m_painter.setTransform(QTransform());
    if (m_s.hasClip)
        m_painter.setClipRegion(m_s.clip);
    else
        m_painter.setClipping(false);
    m_painter.setTransform(Transform());
}

namespace {

// The device's size in the DC's device units: the logical pixels of an
// image of a device pixel ratio above 1 (a window's backing image on a
// scaled display, a bitmap compatible with it), else its pixels.
QSize UnitSize(const QPaintDevice* device)
{
    // Example: an 800x600-pixel image at ratio 2 gives 400x300 units; a width of 801 pixels rounds
    // up to 401.
    const qreal ratio = device->devicePixelRatio();
    if (ratio == 1.0)
        return {device->width(), device->height()};
    return {static_cast<int>(std::ceil(device->width() / ratio)),
            static_cast<int>(std::ceil(device->height() / ratio))};
}

} // namespace

// The whole device in device units, standing for "no clip": ExcludeClipRect subtracts from it, and
// GetClipBox and RectVisible intersect with it. Empty with no device attached.
QRegion CDC::DeviceBounds() const
{
    if (!m_device)
        return {};
    const QSize size = UnitSize(m_device);
    return QRegion(0, 0, size.width(), size.height());
}

// Example at scale 1 with window origin (10,20) and viewport origin (100,0): logical (10,20) maps
// to device (100,0).
QTransform CDC::Transform() const
{
    // MM_TEXT and the other fixed modes keep a scale of 1 and apply only the origins. A zero
    // window extent also gives 1 rather than a division by zero.
    double sx = 1, sy = 1;
    if (m_s.mapMode == MM_ANISOTROPIC || m_s.mapMode == MM_ISOTROPIC) {
        sx = m_s.windowExt.cx ? double(m_s.viewportExt.cx) / m_s.windowExt.cx : 1.0;
        sy = m_s.windowExt.cy ? double(m_s.viewportExt.cy) / m_s.windowExt.cy : 1.0;
        // Both axes take the smaller magnitude, each keeping its own sign, so units stay square.
        // Window 100x100 to viewport 200x-50 gives 2 and -0.5, then 0.5 and -0.5.
        if (m_s.mapMode == MM_ISOTROPIC) {
            double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
    }
    // device = (logical - window origin) * scale + viewport origin
    return QTransform(sx, 0, 0, sy, m_s.viewportOrg.x - m_s.windowOrg.x * sx,
                      m_s.viewportOrg.y - m_s.windowOrg.y * sy);
}

// Turns exclusive right and bottom edges into QRect's inclusive ones. CRect(0,0,10,5) at scale 2
// maps to 0..20 by 0..10 and gives QRect (0,0)-(19,9), which is 20 by 10 pixels.
QRect CDC::DeviceRect(const CRect& r) const
{
    QRectF f = Transform().mapRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    return QRect(QPoint(int(std::lround(f.left())), int(std::lround(f.top()))),
                 QPoint(int(std::lround(f.right())) - 1, int(std::lround(f.bottom())) - 1));
}

// Null, or a null brush, gives no fill; a plain brush gives its colour. A pattern brush depends on
// the DC's current text and background colours, so it is rebuilt on every call.
QBrush CDC::MakeBrush(const CBrush* b) const
{
    if (!b || b->m_null)
        return Qt::NoBrush;
    if (!b->m_pattern)
        return QBrush(ToQColor(b->m_colour));
    // 1 bits take the background colour, 0 bits the text colour.
    QImage tile(8, 8, QImage::Format_RGB32);
    QRgb fg = ToQColor(m_s.textColour).rgb(), bg = ToQColor(m_s.bkColour).rgb();
    // Bit 7 of each row is the leftmost pixel: a row of 0x80 puts only x=0 in the background
    // colour and the other seven in the text colour.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, (b->m_rows[size_t(y)] >> (7 - x)) & 1 ? bg : fg);
    return QBrush(tile);
}

QPen CDC::MakePen() const
{
    const CPen* p = m_s.pen;
    if (!p || p->m_style == PS_NULL)
        return Qt::NoPen;
    QPen pen(ToQColor(p->m_colour));
    // Widths 0 and 1 both become Qt's cosmetic width 0, which is one device pixel at any scale.
    // Wider pens keep their width in logical units and scale with the mapping.
    pen.setWidth(p->m_width <= 1 ? 0 : p->m_width);
    switch (p->m_style) {
    case PS_DASH:
        pen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        pen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        pen.setStyle(Qt::DashDotLine);
        break;
    // PS_INSIDEFRAME and any other style draw solid.
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    // Flat caps and mitre joins keep a wide line from reaching past its end points.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void CDC::SetRopFor(QPainter* p) const
{
    // Only image targets get the ROP2 mode. Callers set SourceOver again after drawing, so the
    // next call starts from it.
    if (m_image)
        p->setCompositionMode(RopMode(m_s.rop2));
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* old = m_s.pen;
    // Null selects the shared default instead of leaving the slot empty. The previous object is
    // returned so that the caller can reselect it.
    m_s.pen = pen ? pen : &DefaultPen();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* old = m_s.brush;
    m_s.brush = brush ? brush : &DefaultBrush();
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* old = m_s.font;
    m_s.font = font ? font : &DefaultFont();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    // Only a memory DC takes a bitmap, and not a null or empty one; failure returns null and
    // leaves the target as it was.
    if (!m_memory || !bitmap || bitmap->Image().isNull())
        return nullptr;
    CBitmap* old = m_bitmap;
    m_bitmap = bitmap;
    // The bitmap's own image is converted in place to 32-bit RGB, so the painter, GetPixel and
    // BitBlt all work on one known format.
    if (bitmap->Image().format() != QImage::Format_RGB32)
        bitmap->Image() = bitmap->Image().convertToFormat(QImage::Format_RGB32);
    SetTarget(&bitmap->Image(), &bitmap->Image());
    // Any earlier clip is dropped, so drawing covers the whole new bitmap.
    m_s.hasClip = false;
    return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    switch (object->GetKind()) {
    case CGdiObject::Kind::Pen:
        return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush:
        return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font:
        return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::Bitmap:
        return SelectObject(static_cast<CBitmap*>(object));
    case CGdiObject::Kind::Region:
        // A region becomes the clip; null is returned because no previous region object is kept.
        SelectClipRgn(static_cast<CRgn*>(object));
        return nullptr;
    default:
        return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int index)
{
    CGdiObject* o = StockObject(index);
    return o ? SelectObject(o) : nullptr;
}

COLORREF CDC::SetTextColor(COLORREF c)
{
    // These setters swap the new value into m_s and hand back the old one. Drawing calls read m_s
    // when they run, so nothing is redrawn here.
    std::swap(m_s.textColour, c);
    return c;
}

COLORREF CDC::SetBkColor(COLORREF c)
{
    std::swap(m_s.bkColour, c);
    return c;
}

int CDC::SetBkMode(int mode)
{
    std::swap(m_s.bkMode, mode);
    return mode;
}

int CDC::SetROP2(int mode)
{
    std::swap(m_s.rop2, mode);
    return mode;
}

int CDC::SetPolyFillMode(int mode)
{
    std::swap(m_s.fillMode, mode);
    return mode;
}

UINT CDC::SetTextAlign(UINT flags)
{
    std::swap(m_s.textAlign, flags);
    return flags;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    CPoint old = m_s.brushOrg;
    m_s.brushOrg = CPoint(x, y);
    return old;
}

int CDC::SetMapMode(int mode)
{
    std::swap(m_s.mapMode, mode);
    // Switching to MM_TEXT sets both extents to 1x1, so a later switch to an anisotropic mode
    // starts at scale 1. Changing the mode never touches the origins.
    if (m_s.mapMode == MM_TEXT) {
        m_s.windowExt = CSize(1, 1);
        m_s.viewportExt = CSize(1, 1);
    }
    return mode;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint old = m_s.windowOrg;
    m_s.windowOrg = CPoint(x, y);
    return old;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    return SetWindowOrg(m_s.windowOrg.x + dx, m_s.windowOrg.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    CSize old = m_s.windowExt;
    // Extents are stored only under MM_ANISOTROPIC or MM_ISOTROPIC. In other modes the call
    // changes nothing and still returns the current extent; SetViewportExt does the same.
    if (m_s.mapMode == MM_ANISOTROPIC || m_s.mapMode == MM_ISOTROPIC)
        m_s.windowExt = CSize(cx, cy);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint old = m_s.viewportOrg;
    m_s.viewportOrg = CPoint(x, y);
    return old;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    return SetViewportOrg(m_s.viewportOrg.x + dx, m_s.viewportOrg.y + dy);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    CSize old = m_s.viewportExt;
    if (m_s.mapMode == MM_ANISOTROPIC || m_s.mapMode == MM_ISOTROPIC)
        m_s.viewportExt = CSize(cx, cy);
    return old;
}

void CDC::LPtoDP(CPoint* pts, int n) const
{
    QTransform t = Transform();
    for (int i = 0; i < n; ++i) {
        QPointF p = t.map(QPointF(pts[i].x, pts[i].y));
        // Each mapped coordinate is rounded half away from zero: at scale 0.5, logical 3 becomes
        // 1.5 and then 2.
        pts[i] = CPoint(int(std::lround(p.x())), int(std::lround(p.y())));
    }
}

void CDC::LPtoDP(CRect* r) const
{
    // Maps both corners. A negative scale leaves left greater than right, and the result is kept
    // unnormalised.
    CPoint p[2] = {r->TopLeft(), r->BottomRight()};
    LPtoDP(p, 2);
    *r = CRect(p[0].x, p[0].y, p[1].x, p[1].y);
}

void CDC::DPtoLP(CPoint* pts, int n) const
{
    // A zero viewport extent makes the mapping singular; QTransform::inverted then gives the
    // identity, and points come back unchanged.
    QTransform t = Transform().inverted();
    for (int i = 0; i < n; ++i) {
        QPointF p = t.map(QPointF(pts[i].x, pts[i].y));
        pts[i] = CPoint(int(std::lround(p.x())), int(std::lround(p.y())));
    }
}

void CDC::DPtoLP(CRect* r) const
{
    CPoint p[2] = {r->TopLeft(), r->BottomRight()};
    DPtoLP(p, 2);
    *r = CRect(p[0].x, p[0].y, p[1].x, p[1].y);
}

int CDC::SaveDC()
{
    // Pushes a copy of the whole state; the number returned is the stack depth, which RestoreDC
    // takes back.
    m_saved.push_back(m_s);
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    int n = static_cast<int>(m_saved.size());
    // Positive values count from the first save, negative ones back from the top. With three
    // saved, RestoreDC(-1) gives index 2 and RestoreDC(1) index 0, and the stack is cut to that
    // index's size. A value of 0 or one out of range returns FALSE.
    int index = saved < 0 ? n + saved : saved - 1;
    if (index < 0 || index >= n)
        return FALSE;
    m_s = m_saved[size_t(index)];
    m_saved.resize(size_t(index));
    // The restored clip must reach an active painter. The current position is not part of the
    // saved state and stays as it is.
    ApplyClip();
    return TRUE;
}

int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    // The rectangle is converted at the current mapping, so later mapping changes do not move the
    // clip. It is intersected with any existing clip, or becomes the clip.
    QRegion rect(DeviceRect(CRect(l, t, r, b)));
    m_s.clip = m_s.hasClip ? m_s.clip.intersected(rect) : rect;
    m_s.hasClip = true;
    ApplyClip();
    return m_s.clip.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::ExcludeClipRect(int l, int t, int r, int b)
{
    // With no clip yet, the exclusion starts from the whole device, since "no clip" means
    // everything is visible.
    QRegion base = m_s.hasClip ? m_s.clip : DeviceBounds();
    m_s.clip = base.subtracted(QRegion(DeviceRect(CRect(l, t, r, b))));
    m_s.hasClip = true;
    ApplyClip();
    return m_s.clip.isEmpty() ? NULLREGION : COMPLEXREGION;
}

int CDC::SelectClipRgn(CRgn* rgn)
{
    m_s.hasClip = rgn != nullptr;
    // Null removes clipping. A region is copied as it stands, already in device units, without
    // mapping.
    m_s.clip = rgn ? rgn->m_region : QRegion();
    ApplyClip();
    return rgn ? (m_s.clip.isEmpty() ? NULLREGION : SIMPLEREGION) : SIMPLEREGION;
}

int CDC::GetClipBox(CRect* rect) const
{
    // The box is found in device units and converted back to logical ones. Empty gives NULLREGION,
    // one rectangle SIMPLEREGION, and more COMPLEXREGION.
    QRegion r = m_s.hasClip ? m_s.clip.intersected(DeviceBounds()) : DeviceBounds();
    QRect b = r.boundingRect();
    CRect box(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    DPtoLP(&box);
    if (rect)
        *rect = box;
    return r.isEmpty() ? NULLREGION : r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL CDC::RectVisible(const CRect* rect) const
{
    QRegion r = m_s.hasClip ? m_s.clip.intersected(DeviceBounds()) : DeviceBounds();
    // A null rectangle gives FALSE; otherwise TRUE when any of its device pixels lies in the
    // visible region.
    return rect && r.intersects(DeviceRect(*rect));
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = m_pos;
    m_pos = CPoint(x, y);
    return old;
}

void CDC::DrawCosmeticLine(QPoint a, QPoint b, bool includeEnd)
{
    // Bresenham in device pixels, so that one-pixel lines hit exactly the
    // pixels the program expects and stop short of their end point.
    QPainter* p = Painter();
    if (!p)
        return;
    // Pixels are in device coordinates, so the logical transform is cleared here and put back at
    // the end. Each pixel is a 1x1 fill in the pen colour with no pen, so it covers exactly one
    // device pixel.
    p->setTransform(QTransform());
    p->setPen(Qt::NoPen);
    p->setBrush(ToQColor(m_s.pen->m_colour));
    SetRopFor(p);
    // Integer Bresenham with dy negated, where the doubled error decides whether x, y or both
    // step. From (0,0) to (3,1) without the end, it fills (0,0), (1,0) and (2,1) and leaves out
    // (3,1).
    int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    int x = a.x(), y = a.y();
    std::vector<QRect> pixels;
    while (true) {
        bool end = x == b.x() && y == b.y();
        if (end && !includeEnd)
            break;
        pixels.emplace_back(x, y, 1, 1);
        if (end)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    for (const QRect& r : pixels)
        p->drawRect(r);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setTransform(Transform());
}

BOOL CDC::LineTo(int x, int y)
{
    // The current position always moves, even when nothing is drawn; a null pen still returns
    // TRUE. Thin solid pens draw pixel-exact through DrawCosmeticLine, which stops one short of
    // the end, and other pens go through QPainter in logical units.
    CPoint from = m_pos;
    m_pos = CPoint(x, y);
    const CPen* pen = m_s.pen;
    if (!pen || pen->m_style == PS_NULL)
        return TRUE;
    QTransform t = Transform();
    if (pen->m_width <= 1 && (pen->m_style == PS_SOLID || pen->m_style == PS_INSIDEFRAME)) {
        // End points are mapped and rounded to device pixels before the Bresenham walk.
        QPoint a = t.map(QPointF(from.x, from.y)).toPoint(), b = t.map(QPointF(x, y)).toPoint();
        DrawCosmeticLine(a, b, false);
        return TRUE;
    }
    QPainter* p = Painter();
    if (!p)
        return FALSE;
    p->setPen(MakePen());
    SetRopFor(p);
    p->drawLine(QPointF(from.x, from.y), QPointF(x, y));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* pts, int n)
{
    // Fewer than two points draw nothing and return FALSE. Each segment leaves out its end pixel
    // for thin pens while the next one starts on it, and the current position is put back
    // afterwards.
    if (!pts || n < 2)
        return FALSE;
    CPoint keep = m_pos;
    MoveTo(pts[0]);
    for (int i = 1; i < n; ++i)
        LineTo(pts[i]);
    m_pos = keep;
    return TRUE;
}

BOOL CDC::Polygon(const CPoint* pts, int n)
{
    if (!pts || n < 2)
        return FALSE;
    QPainter* p = Painter();
    if (!p)
        return FALSE;
    // The fill uses no pen and the mode from SetPolyFillMode. The outline then goes through
    // LineTo, so thin pens draw the same pixels as LineTo.
    QPolygon poly;
    for (int i = 0; i < n; ++i)
        poly << QPoint(pts[i].x, pts[i].y);
    p->setBrushOrigin(m_s.brushOrg.x, m_s.brushOrg.y);
    p->setBrush(MakeBrush(m_s.brush));
    p->setPen(Qt::NoPen);
    SetRopFor(p);
    p->drawPolygon(poly, m_s.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Outline with the pen, closing the figure.
    CPoint keep = m_pos;
    MoveTo(pts[0]);
    for (int i = 1; i < n; ++i)
        LineTo(pts[i]);
    LineTo(pts[0]);
    m_pos = keep;
    return TRUE;
}

// Fills l..r-1 by t..b-1, then traces the outer pixels with LineTo, each side stopping one short
// so corners are not drawn twice; under an XOR mode a doubled pixel would undo itself.
// Rectangle(0,0,4,3) fills 4x3 and outlines (0,0)-(3,0)-(3,2)-(0,2).
BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    QPainter* p = Painter();
    if (!p)
        return FALSE;
    SetRopFor(p);
    p->setBrushOrigin(m_s.brushOrg.x, m_s.brushOrg.y);
    p->fillRect(QRect(l, t, r - l, b - t), MakeBrush(m_s.brush));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    CPoint keep = m_pos;
    MoveTo(l, t);
    LineTo(r - 1, t);
    LineTo(r - 1, b - 1);
    LineTo(l, b - 1);
    LineTo(l, t);
    m_pos = keep;
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b)
{
    QPainter* p = Painter();
    if (!p)
        return FALSE;
    // Unlike Rectangle and RoundRect, the ellipse goes through QPainter with the pen from MakePen,
    // so thin pens draw as Qt cosmetic lines rather than Bresenham pixels.
    p->setPen(MakePen());
    p->setBrush(MakeBrush(m_s.brush));
    SetRopFor(p);
    p->drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

// Each pixel is a 1x1 fill under the logical transform. Reversed corners are swapped, and an empty
// box draws nothing but returns TRUE.
BOOL CDC::RoundRect(int l, int t, int r, int b, int ew, int eh)
{
    QPainter* p = Painter();
    if (!p)
        return FALSE;
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    const int w = r - l, h = b - t;
    if (w < 1 || h < 1)
        return TRUE;
    // Rasterised here, so that the shape is the same mirrored left to right
    // and top to bottom: the pixels l..r-1 by t..b-1 (as Rectangle), their
    // corners cut by quarter ellipses of the given size.
    const double a = (std::min(std::abs(ew), w) - 1) / 2.0, e = (std::min(std::abs(eh), h) - 1) / 2.0;
    // A pixel is inside when it lies in the box and within radii a+0.5 and e+0.5 of the nearest
    // point of the inner rectangle. Pixels lying between the two corner centres on an axis are at
    // distance 0 on it.
    auto inside = [&](int x, int y) {
        if (x < l || x >= r || y < t || y >= b)
            return false;
        const double cx = x < l + a ? l + a : x > r - 1 - a ? r - 1 - a : x;
        const double cy = y < t + e ? t + e : y > b - 1 - e ? b - 1 - e : y;
        const double dx = (x - cx) / (a + 0.5), dy = (y - cy) / (e + 0.5);
        return dx * dx + dy * dy <= 1.0;
    };
    const bool outlined = m_s.pen && m_s.pen->m_style != PS_NULL;
    const int thickness = outlined ? std::max(1, m_s.pen->m_width) : 0;
    // A pixel is on the outline when some neighbour up to the pen width away, in any of the four
    // directions, falls outside the shape. A width-2 pen paints a band two pixels deep; widths 0
    // and 1 both give one.
    auto onOutline = [&](int x, int y) {
        for (int d = 1; d <= thickness; ++d)
            if (!inside(x - d, y) || !inside(x + d, y) || !inside(x, y - d) || !inside(x, y + d))
                return true;
        return false;
    };
    const QBrush fill = MakeBrush(m_s.brush);
    const QColor line = outlined ? ToQColor(m_s.pen->m_colour) : QColor();
    SetRopFor(p);
    p->setBrushOrigin(m_s.brushOrg.x, m_s.brushOrg.y);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) {
            if (!inside(x, y))
                continue;
            // Outline pixels take the pen colour in place of the fill; with a null brush the
            // interior is left untouched.
            if (outlined && onOutline(x, y))
                p->fillRect(QRect(x, y, 1, 1), line);
            else if (fill.style() != Qt::NoBrush)
                p->fillRect(QRect(x, y, 1, 1), fill);
        }
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

void CDC::FillRect(const CRect* rect, CBrush* brush)
{
    // Takes the brush passed in, ignoring the selected one and ROP2. A null brush becomes NoBrush
    // and draws nothing.
    QPainter* p = Painter();
    if (!p || !rect)
        return;
    p->setBrushOrigin(m_s.brushOrg.x, m_s.brushOrg.y);
    p->fillRect(QRect(rect->left, rect->top, rect->Width(), rect->Height()), MakeBrush(brush));
}

void CDC::FillSolidRect(const CRect* rect, COLORREF c)
{
    if (rect)
        FillSolidRect(rect->left, rect->top, rect->Width(), rect->Height(), c);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c)
{
    // The background colour is set and left set; DrawEdge keeps and restores its own around the
    // calls that come through here.
    SetBkColor(c);
    if (QPainter* p = Painter())
        p->fillRect(QRect(x, y, cx, cy), ToQColor(c));
}

void CDC::FrameRect(const CRect* rect, CBrush* brush)
{
    // Draws four one-unit sides with FillRect and the given brush, each corner covered by two
    // sides; empty rectangles draw nothing.
    if (!rect || rect->IsRectEmpty())
        return;
    const CRect& r = *rect;
    CRect sides[4] = {{r.left, r.top, r.right, r.top + 1},
                      {r.left, r.bottom - 1, r.right, r.bottom},
                      {r.left, r.top, r.left + 1, r.bottom},
                      {r.right - 1, r.top, r.right, r.bottom}};
    for (const CRect& s : sides)
        FillRect(&s, brush);
}

void CDC::InvertRect(const CRect* rect)
{
    // Inverts every destination pixel through PatBlt's DSTINVERT; null does nothing.
    if (rect)
        PatBlt(rect->left, rect->top, rect->Width(), rect->Height(), DSTINVERT);
}

void CDC::Draw3dRect(const CRect* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (!rect)
        return;
    const CRect& r = *rect;
    // Top and left take topLeft, each one unit short of its full length; right and bottom take
    // bottomRight.
    FillSolidRect(r.left, r.top, r.Width() - 1, 1, topLeft);
    FillSolidRect(r.left, r.top, 1, r.Height() - 1, topLeft);
    FillSolidRect(r.right, r.top, -1, r.Height(), bottomRight);
    FillSolidRect(r.left, r.bottom, r.Width(), -1, bottomRight);
}

// Paints up to two one-pixel bands, outer then inner, each shrinking the working rectangle by one
// on every side; flags choose the sides. The caller's rectangle is read but never updated.
BOOL CDC::DrawEdge(CRect* rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    COLORREF keep = m_s.bkColour;
    CRect r = *rect;
    auto band = [&](COLORREF tl, COLORREF br) {
        if (flags & BF_TOP)
            FillSolidRect(r.left, r.top, r.Width(), 1, tl);
        if (flags & BF_LEFT)
            FillSolidRect(r.left, r.top, 1, r.Height(), tl);
        if (flags & BF_BOTTOM)
            FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
        if (flags & BF_RIGHT)
            FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
        r.DeflateRect(1, 1);
    };
    // Raised is taken over sunken when a band has both bits set.
    if (edge & BDR_RAISEDOUTER)
        band(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
        band(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (edge & BDR_RAISEDINNER)
        band(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    else if (edge & BDR_SUNKENINNER)
        band(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    m_s.bkColour = keep;
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop)
{
    QPainter* p = Painter();
    if (!p)
        return FALSE;
    // Normalised, so a negative width or height fills to the left or above. Apart from the four
    // listed codes, every code fills with the selected brush.
    QRect r = QRect(x, y, w, h).normalized();
    p->setBrushOrigin(m_s.brushOrg.x, m_s.brushOrg.y);
    switch (rop) {
    case DSTINVERT:
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(r, Qt::black);
        break;
    case PATINVERT:
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->fillRect(r, MakeBrush(m_s.brush));
        break;
    case BLACKNESS:
        p->fillRect(r, Qt::black);
        break;
    case WHITENESS:
        p->fillRect(r, Qt::white);
        break;
    default:
        p->fillRect(r, MakeBrush(m_s.brush));
        break;
    }
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop)
{
    // Same as StretchBlt with equal source and destination sizes.
    return StretchBlt(x, y, w, h, src, sx, sy, w, h, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop)
{
    // Codes that ignore the source go to PatBlt, so src may be null for them.
    if (rop == DSTINVERT || rop == PATCOPY || rop == PATINVERT || rop == BLACKNESS || rop == WHITENESS)
        return PatBlt(x, y, w, h, rop);
    // The source must have an image target, such as a memory DC or a DC on an image; any other
    // source returns FALSE.
    if (!src || !src->m_image)
        return FALSE;
    CRect srcRect(sx, sy, sx + sw, sy + sh);
    src->LPtoDP(&srcRect);
    // Copy first: source and destination may be the same image. An image of
    // a device pixel ratio gives the device pixels under the rectangle, which
    // the painter puts pixel for pixel on a destination of the same ratio.
    const qreal ratio = src->m_image->devicePixelRatio();
    // Example: a source at logical 10,10 of 5x5 at ratio 2 copies device pixels 20..29 by 20..29;
    // toAlignedRect widens any fraction to whole pixels.
    const QRect pixels = QRectF(srcRect.left * ratio, srcRect.top * ratio, srcRect.Width() * ratio,
                                srcRect.Height() * ratio)
                             .toAlignedRect();
    QImage part = src->m_image->copy(pixels);
    QPainter* p = Painter();
    if (!p)
        return FALSE;
    // SRCCOPY and any unlisted code replace the destination outright, ignoring the ROP2 setting.
    switch (rop) {
    case SRCINVERT:
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case SRCAND:
        p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case SRCPAINT:
        p->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    default:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        break;
    }
    p->drawImage(QRect(x, y, w, h), part);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c)
{
    if (QPainter* p = Painter())
        p->fillRect(QRect(x, y, 1, 1), ToQColor(c));
    // Returns the colour asked for, not one read back from the device.
    return c;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // Only image targets can be read; anything else, or a point outside the image, gives
    // 0xFFFFFFFF.
    if (!m_image)
        return 0xFFFFFFFF;
    CPoint pt(x, y);
    LPtoDP(&pt);
    // The device pixel at the unit's top left corner.
    const QImage& img = *m_image;
    const qreal ratio = img.devicePixelRatio();
    // Example at ratio 2 with the identity mapping: logical (3,4) reads pixel (6,8).
    const int px = static_cast<int>(std::floor(pt.x * ratio)), py = static_cast<int>(std::floor(pt.y * ratio));
    if (!img.valid(px, py))
        return 0xFFFFFFFF;
    return FromQColor(QColor(img.pixel(px, py)));
}

// Alignment comes from SetTextAlign. The font's escapement, in tenths of a degree, turns the text
// counter-clockwise about the given point.
BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    QPainter* p = Painter();
    if (!p)
        return FALSE;
    QFont font = m_s.font->ToQFont();
    p->setFont(font);
    QFontMetrics fm(font, m_device);
    QString s = QString::fromStdString(text);
    int w = fm.horizontalAdvance(s);
    // Example: an advance of 60 with TA_CENTER gives dx -30. With the default top alignment, dy is
    // the ascent, so the text's top sits at y.
    int dx = 0, dy = fm.ascent();
    UINT h = m_s.textAlign & TA_CENTER;
    if (h == TA_CENTER)
        dx = -w / 2;
    else if (h == TA_RIGHT)
        dx = -w;
    // The full baseline value is tested before the bottom bit, so baseline alignment is not taken
    // as bottom.
    if ((m_s.textAlign & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (m_s.textAlign & TA_BOTTOM)
        dy = -fm.descent();
    p->save();
    p->translate(x, y);
    double angle = m_s.font->GetLogFontRef().lfEscapement / 10.0;
    if (angle != 0)
        p->rotate(-angle);
    // Fills an advance-by-line-height box in the same rotated frame, under the text.
    if (m_s.bkMode == OPAQUE)
        p->fillRect(QRect(dx, dy - fm.ascent(), w, fm.height()), ToQColor(m_s.bkColour));
    p->setPen(ToQColor(m_s.textColour));
    p->drawText(QPoint(dx, dy), s);
    p->restore();
    return TRUE;
}

int CDC::DrawText(const std::string& text, CRect* rect, UINT format)
{
    // Returns the laid-out height. With DT_CALCRECT it only moves the rectangle's right and bottom
    // to fit and draws nothing; a null rectangle returns 0.
    if (!rect)
        return 0;
    QFont font = m_s.font->ToQFont();
    // '&' marks are removed unless DT_NOPREFIX is given; no underline is drawn for them.
    QString s = (format & DT_NOPREFIX) ? QString::fromStdString(text) : StripPrefix(text);
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    QFontMetrics fm(font, m_device);
    QRect r(rect->left, rect->top, rect->Width(), rect->Height());
    if (format & DT_END_ELLIPSIS && format & DT_SINGLELINE)
        s = fm.elidedText(s, Qt::ElideRight, std::max(0, r.width()));
    // Wrapped text is measured in the given width with a height of 2^20, so it never stops at the
    // rectangle's bottom. Vertical alignment is left out of the measuring flags, as it would only
    // shift the text.
    QRect bound = fm.boundingRect(format & DT_WORDBREAK ? QRect(r.left(), r.top(), r.width(), 1 << 20) : r,
                                  flags & ~(Qt::AlignVCenter | Qt::AlignBottom), s);
    if (format & DT_CALCRECT) {
        rect->right = rect->left + bound.width();
        rect->bottom = rect->top + bound.height();
        return bound.height();
    }
    QPainter* p = Painter();
    if (!p)
        return 0;
    p->save();
    p->setFont(font);
    // The rectangle clip is intersected with the DC's clip inside save and restore, so it is
    // undone after drawing.
    if (!(format & DT_NOCLIP))
        p->setClipRect(r, Qt::IntersectClip);
    else
        flags |= Qt::TextDontClip;
    if (m_s.bkMode == OPAQUE) {
        // The opaque background covers only where the text lands, not the whole rectangle.
        QRect placed = QFontMetrics(font, m_device).boundingRect(r, flags, s);
        p->fillRect(placed, ToQColor(m_s.bkColour));
    }
    p->setPen(ToQColor(m_s.textColour));
    p->drawText(r, flags, s);
    p->restore();
    return bound.height();
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    // Width is the advance of the whole string as one line; height is one line's height, both at
    // the device's resolution.
    QFontMetrics fm(m_s.font->ToQFont(), m_device);
    QString s = QString::fromStdString(text);
    int lines = 1;
    return CSize(fm.horizontalAdvance(s), fm.height() * lines);
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    // Only the listed fields are written. Internal leading is the line height minus the pixel size
    // when the font is set in pixels, and 0 otherwise.
    if (!tm)
        return FALSE;
    QFont f = m_s.font->ToQFont();
    QFontMetrics fm(f, m_device);
    tm->tmHeight = fm.height();
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    tm->tmInternalLeading = std::max(0, fm.height() - (f.pixelSize() > 0 ? f.pixelSize() : fm.height()));
    tm->tmExternalLeading = std::max(0, fm.leading());
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = f.weight();
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const
{
    // Sizes come from UnitSize, so a scaled backing image reports its logical size; other indexes,
    // and a DC with no device, give 0.
    if (!m_device)
        return 0;
    switch (index) {
    case HORZRES:
        return UnitSize(m_device).width();
    case VERTRES:
        return UnitSize(m_device).height();
    case NUMCOLORS:
        // Two colours on a black-and-white printer; -1, as for every device
        // of more than 8 bits a pixel, otherwise.
        if (auto* printer = dynamic_cast<QPrinter*>(m_device))
            return printer->colorMode() == QPrinter::GrayScale ? 2 : -1;
        return -1;
    case LOGPIXELSX:
        return m_device->logicalDpiX();
    case LOGPIXELSY:
        return m_device->logicalDpiY();
    default:
        return 0;
    }
}

CPaintDC::CPaintDC(CWnd* wnd) : m_wnd(wnd)
{
    // A window without a handle or backing image leaves the DC with no device, so its drawing
    // calls fail.
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    m_window = wnd;
    QImage* backing = wnd->BackingImage();
    if (!backing)
        return;
    AttachDevice(backing, false);
    bool erase = false;
    // The invalid region is taken once; it becomes both rcPaint's bounding box and the clip, so
    // drawing outside it is dropped.
    QRegion region = wnd->TakeInvalidRegion(&erase);
    QRect b = region.boundingRect();
    m_ps.rcPaint = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    m_ps.fErase = erase;
    m_s.hasClip = true;
    m_s.clip = region;
    // This DC goes out as wParam, so the handler erases through the same clip before the painting
    // code runs.
    if (erase)
        wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(this), 0);
}

CPaintDC::~CPaintDC()
{
    // The painter ends before ShowBacking, so the backing image holds every stroke when it is
    // shown.
    EndPainter();
    if (m_wnd && m_wnd->GetSafeHwnd())
        m_wnd->ShowBacking();
}

CClientDC::CClientDC(CWnd* wnd) : m_wnd(wnd)
{
    // Unlike CPaintDC, draws anywhere on the backing image with no clip; without a handle or
    // backing it has no device.
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    m_window = wnd;
    if (QImage* backing = wnd->BackingImage()) {
        // On a surface with a picture of its own, the DC draws over that picture.
        if (platform::detail::Surface* surface = platform::detail::SurfaceOf(wnd->GetWidget())) {
            // Any painter on the backing is ended first, so PrepareClientImage changes the image
            // while no painter holds it.
            ReleasePaintersOf(backing);
            surface->PrepareClientImage(*backing);
        }
        AttachDevice(backing, false);
    }
}

CClientDC::~CClientDC()
{
    EndPainter();
    if (m_wnd && m_wnd->GetSafeHwnd())
        m_wnd->ShowBacking();
}

int StretchDIBits(CDC* pDC, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop)
{
    // Takes only uncompressed 8- or 24-bit DIBs with SRCCOPY, SRCAND or SRCPAINT. It returns
    // srcHeight when drawn, or 0 on bad arguments, an unsupported format, short memory or no
    // painter.
    if (!pDC || !lpBits || !lpbmi || iUsage != DIB_RGB_COLORS ||
        (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT))
        return 0;
    const platform::BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    const int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (width <= 0 || height <= 0 || h.biCompression != platform::BI_RGB || (h.biBitCount != 8 && h.biBitCount != 24))
        return 0;
    const auto* bits = static_cast<const BYTE*>(lpBits);
    // The stored length of one row, which steps between rows independently of the pixel width.
    const std::int64_t rowBytes = platform::DibRowBytes(width, h.biBitCount);
    // The whole picture is converted before it is drawn: the conversion is
    // held against the memory left first, so that it never takes what the
    // windows need to draw.
    if (std::uint64_t(width) * std::uint64_t(height) * sizeof(QRgb) > platform::AvailableMemory())
        return 0;
    // Example for the memory check: a 1000x1000 DIB needs 4,000,000 bytes available.
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return 0;
    // The colour table follows the header at biSize bytes. A biClrUsed of 0 means 256 entries for
    // 8 bits, and any index past the table paints black.
    const auto* table =
        reinterpret_cast<const platform::RGBQUAD*>(reinterpret_cast<const BYTE*>(lpbmi) + h.biSize);
    const int entries = h.biBitCount == 8 ? (h.biClrUsed ? static_cast<int>(h.biClrUsed) : 256) : 0;
    for (int y = 0; y < height; ++y) {
        // Bottom-up rows unless the height is negative.
        const BYTE* row = bits + rowBytes * (h.biHeight > 0 ? height - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (h.biBitCount == 24) {
                // 24-bit pixels are stored blue, green, red.
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                const int i = row[x];
                out[x] = i < entries ? qRgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue) : qRgb(0, 0, 0);
            }
        }
    }
    QPainter* p = pDC->GetQtPainter();
    if (!p)
        return 0;
    // The source rectangle counts its y from the bottom of the picture.
    const QRect source(xSrc, height - ySrc - srcHeight, srcWidth, srcHeight);
    p->setCompositionMode(rop == SRCAND     ? QPainter::RasterOp_SourceAndDestination
                          : rop == SRCPAINT ? QPainter::RasterOp_SourceOrDestination
                                            : QPainter::CompositionMode_Source);
    // Example of the flipped source y: height 100, ySrc 10 and srcHeight 20 give rows 70..89 of
    // the top-down image.
    p->drawImage(QRect(xDest, yDest, destWidth, destHeight), image, source);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return srcHeight;
}
