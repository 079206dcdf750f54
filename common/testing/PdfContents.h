// Test helper: what a PDF file written by Qt's printer holds, read from its
// text without a PDF library: the number of pages, the size of the first
// page's media box (points) and the width and height of each image.
#pragma once
#include "common/testing/TestFiles.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace common::testing {

struct PdfContents {
    int pages = 0;
    std::vector<std::pair<int, int>> images;
    double pageWidth = 0, pageHeight = 0;
};

inline PdfContents ReadPdf(const std::string& path)
{
    PdfContents c;
    const QString text = QString::fromLatin1(QByteArray::fromStdString(ReadBytes(path)));
    c.pages = static_cast<int>(text.count(QRegularExpression(R"(/Type\s*/Page[^s])")));
    const QRegularExpression image(R"(/Subtype\s*/Image[^>]*?/Width\s+(\d+)[^>]*?/Height\s+(\d+))");
    for (auto it = image.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        c.images.emplace_back(m.captured(1).toInt(), m.captured(2).toInt());
    }
    const auto box = QRegularExpression(R"(/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+))").match(text);
    if (box.hasMatch()) {
        c.pageWidth = box.captured(3).toDouble() - box.captured(1).toDouble();
        c.pageHeight = box.captured(4).toDouble() - box.captured(2).toDouble();
    }
    return c;
}

} // namespace common::testing
