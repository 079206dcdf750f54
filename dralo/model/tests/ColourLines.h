// The lines of a colour in Dralo's result files that the tests read as
// plain text: "I colour lowest highest" of "tmp.sol" (the colour's node
// temperatures), "B colour in out" of "tmp.flw" (a boundary colour's flows,
// W/m). Header-only; used by the driver's and the window's tests.
#pragma once
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace dralo::test {

struct ColourLine {
    int colour = 0;
    double first = 0, second = 0;
};

// The lines of the file's text led by `key` ("I", "B"), in their order.
inline std::vector<ColourLine> ColourLines(const std::string& text, const std::string& key)
{
    std::vector<ColourLine> lines;
    std::istringstream file(text);
    for (std::string line; std::getline(file, line);) {
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        std::string led;
        ColourLine l;
        if (in >> led >> l.colour >> l.first >> l.second && led == key)
            lines.push_back(l);
    }
    return lines;
}

} // namespace dralo::test
