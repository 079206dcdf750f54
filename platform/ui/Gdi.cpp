// Pens, brushes, fonts, bitmaps and regions.
#include "platform/ui/Gdi.h"

#include "platform/ui/DC.h"
#include "platform/ui/Resources.h"

#include <QApplication>
#include <QFontMetrics>
#include <cmath>
#include <cstring>

// The COLORREF's red, green and blue channels become an opaque QColor; nothing else of the value
// is carried over.
QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// Only records the values in the public fields and always succeeds, so a pen can be created again
// with new values at any time.
BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    m_style = style;
    m_width = width;
    m_colour = colour;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    m_colour = colour;
    // Both flags are cleared so that a brush that was a pattern or null brush before becomes a
    // plain solid brush.
    m_null = m_pattern = false;
    m_created = true;
    return TRUE;
}

// Only a monochrome bitmap (one made by CreateBitmap with one bit per pixel) is accepted; the
// brush copies the first byte of each of its first eight rows, so only the top-left 8x8 pixels
// count.
BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap)
{
    if (!bitmap || !bitmap->m_mono)
        return FALSE;
    m_rows = bitmap->m_monoRows;
    m_pattern = true;
    m_null = false;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(const std::array<WORD, 8>& rows)
{
    // A temporary 8x8 one-bit bitmap: for width 8 a row is 2 bytes, so each row's pixels come from
    // the first byte in memory of its WORD (the low byte on a little-endian machine).
    CBitmap bm;
    bm.CreateBitmap(8, 8, 1, 1, rows.data());
    return CreatePatternBrush(&bm);
}

BOOL CBrush::CreateNullBrush()
{
    // The colour is left as it was; only the flags change.
    m_null = true;
    m_pattern = false;
    m_created = true;
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return FALSE;
    m_lf = *lf;
    // The last byte is forced to zero so that later reads of the face name, as in ToQFont, stop
    // inside the array.
    m_lf.lfFaceName[sizeof(m_lf.lfFaceName) - 1] = '\0';
    m_created = true;
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, sizeof(lf.lfFaceName) - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, const char* faceName, CDC*)
{
    // Points to pixels at the screen's 96 dots per inch.
    LOGFONT lf;
    // The DC argument is ignored. Worked example: 90 is 9 points, 9 * 96 / 72 = 12, so lfHeight is
    // -12, a character height that ToQFont uses directly as the pixel size.
    lf.lfHeight = -static_cast<LONG>(std::lround(nPointSize / 10.0 * 96.0 / 72.0));
    lf.lfWeight = FW_NORMAL;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, sizeof(lf.lfFaceName) - 1);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* lf) const
{
    // Returns 0 for a null target or a font never created; otherwise the size of the copied
    // LOGFONT.
    if (!lf || !m_created)
        return 0;
    *lf = m_lf;
    return static_cast<int>(sizeof(LOGFONT));
}

QFont CFont::ToQFont() const
{
    // Starting from the application font lets any field left at 0 (no face, height or weight) keep
    // that font's setting.
    QFont f = QApplication::font();
    std::string face = m_lf.lfFaceName;
    // The symbol face of the tables holds real Greek letters in our texts, so
    // any ordinary face with Greek glyphs serves.
    if (face == "Arial Symbol1")
        face = "Arial";
    if (!face.empty())
        f.setFamily(QString::fromStdString(face));
    if (m_lf.lfHeight < 0) {
        f.setPixelSize(static_cast<int>(-m_lf.lfHeight));
    } else if (m_lf.lfHeight > 0) {
        // A positive height is the cell height (ascent + descent).
        f.setPixelSize(static_cast<int>(m_lf.lfHeight));
        // The cell height is turned into a pixel size by measuring once at that size and scaling:
        // lfHeight 20 measuring 23 gives round(20 * 20 / 23) = 17; the result is never below 1.
        QFontMetrics fm(f);
        if (fm.height() > 0)
            f.setPixelSize(std::max(
                1, static_cast<int>(std::lround(m_lf.lfHeight * double(m_lf.lfHeight) / fm.height()))));
    }
    // Weight 0 keeps the application font's weight; other values are clamped into 100..900 before
    // the cast.
    if (m_lf.lfWeight > 0)
        f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(m_lf.lfWeight, 100, 900)));
    f.setItalic(m_lf.lfItalic != 0);
    f.setUnderline(m_lf.lfUnderline != 0);
    f.setStrikeOut(m_lf.lfStrikeOut != 0);
    // Only NONANTIALIASED_QUALITY changes the style strategy; any other quality leaves Qt's
    // default.
    if (m_lf.lfQuality == NONANTIALIASED_QUALITY)
        f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void GetMessageFont(LOGFONT* lf)
{
    if (!lf)
        return;
    QFont f = QApplication::font();
    *lf = LOGFONT{};
    int px = f.pixelSize();
    // pixelSize() is -1 for a font given in points; a 9 point font then gives round(9 * 96 / 72) =
    // 12 pixels, stored as -12.
    if (px <= 0)
        px = static_cast<int>(std::lround(f.pointSizeF() * 96.0 / 72.0));
    lf->lfHeight = -px;
    lf->lfWeight = FW_NORMAL;
    std::strncpy(lf->lfFaceName, f.family().toStdString().c_str(), sizeof(lf->lfFaceName) - 1);
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0)
        return FALSE;
    // The planes argument is ignored; for any depth other than 1 the result is an all-black image
    // and bits is not read.
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.fill(Qt::black);
    m_mono = bitsPerPixel == 1;
    if (m_mono) {
        // Rows of 16-bit words; the first byte of a row holds its leftmost
        // eight pixels, most significant bit first.
        const BYTE* b = static_cast<const BYTE*>(bits);
        // Rows are padded to whole 16-bit words: width 8 gives 2 bytes a row, width 17 gives 4.
        int stride = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // With null bits every pixel is 0 (black), and the pattern rows below become 0
                // too.
                bool on = b && (b[y * stride + x / 8] >> (7 - x % 8)) & 1;
                m_image.setPixel(x, y, on ? 0xFFFFFFFFu : 0xFF000000u);
            }
            // Only the first eight rows, and only their first byte, go into m_monoRows for
            // CreatePatternBrush.
            if (y < 8)
                m_monoRows[static_cast<size_t>(y)] = b ? b[y * stride] : 0;
        }
    }
    m_created = true;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int width, int height)
{
    // A bitmap for a window's DC on a scaled display counts the window's
    // device pixels (the size given times its device pixel ratio) and is
    // drawn on in logical units, so that what it holds stays sharp there.
    // Without a DC, or for a DC of an unscaled image, one pixel a unit.
    const QImage* target = pDC ? pDC->GetImage() : nullptr;
    const qreal ratio = target ? target->devicePixelRatio() : 1.0;
    // Device pixels are rounded up: 100 units at ratio 1.5 give 150, and 101 units give
    // ceil(151.5) = 152.
    const std::int64_t w = ratio == 1.0 ? width : static_cast<std::int64_t>(std::ceil(width * ratio));
    const std::int64_t h = ratio == 1.0 ? height : static_cast<std::int64_t>(std::ceil(height * ratio));
    // Sizes in 64 bits: a bitmap beyond what a display bitmap can hold (or
    // whose memory cannot be had) is not created.
    if (width <= 0 || height <= 0 || w * h * 4 > kMaxCompatibleBitmapBytes)
        return FALSE;
    // The byte limit keeps w * h within 2^28, so both sides fit an int here.
    m_image = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    // A null image means its memory could not be allocated.
    if (m_image.isNull())
        return FALSE;
    // With the ratio set, GetBitmapDimension reports the width and height given, not the device
    // pixel count.
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::black);
    m_mono = false;
    m_created = true;
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    std::string path = platform::Resources::Get().FindBitmap(nIDResource);
    QImage img;
    // An id with no registered bitmap gives an empty path and fails without touching the current
    // image.
    if (path.empty() || !img.load(QString::fromStdString(path)))
        return FALSE;
    return FromImage(img);
}

BOOL CBitmap::FromImage(const QImage& image)
{
    if (image.isNull())
        return FALSE;
    // Converted to RGB32, the format every other creator here uses.
    m_image = image.convertToFormat(QImage::Format_RGB32);
    m_mono = false;
    m_created = true;
    return TRUE;
}

CBitmap::~CBitmap()
{
    ReleasePaintersOf(&m_image);
}

BOOL CBitmap::DeleteObject()
{
    // The painters of the image are released before the image is replaced by an empty one; the
    // base then clears the created flag.
    ReleasePaintersOf(&m_image);
    m_image = QImage();
    return CGdiObject::DeleteObject();
}

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b)
{
    // Right and bottom are exclusive, as in CRect; an inverted rectangle such as (10, 10, 5, 20)
    // gets width 0 and so an empty region.
    m_region = QRegion(QRect(l, t, std::max(0, r - l), std::max(0, b - t)));
    m_created = true;
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const CRect* rect)
{
    // A null rect fails without changing the region.
    return rect && CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    if (!a)
        return ERROR_REGION;
    // A null b counts as an empty region: AND then gives an empty result, while OR, XOR and DIFF
    // give a copy of a.
    QRegion other = b ? b->m_region : QRegion();
    switch (mode) {
    case RGN_AND:
        m_region = a->m_region.intersected(other);
        break;
    case RGN_OR:
        m_region = a->m_region.united(other);
        break;
    case RGN_XOR:
        m_region = a->m_region.xored(other);
        break;
    case RGN_DIFF:
        m_region = a->m_region.subtracted(other);
        break;
    case RGN_COPY:
        m_region = a->m_region;
        break;
    default:
        // For an unknown mode the region and the created flag are left as they were.
        return ERROR_REGION;
    }
    m_created = true;
    // An empty region is NULLREGION, one rectangle SIMPLEREGION, anything more COMPLEXREGION.
    return m_region.isEmpty() ? NULLREGION : m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::GetRgnBox(CRect* rect) const
{
    QRect b = m_region.boundingRect();
    if (rect)
        *rect = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    return m_region.isEmpty() ? NULLREGION : m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
