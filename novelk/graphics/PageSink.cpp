// Unit lines of the pages.
#include "novelk/graphics/PageSink.h"

namespace novelk {

void PageSink::UnitLine(std::string_view line)
{
    if (!line.empty() && line.back() == '_')
        line.remove_suffix(1);
    m_out.Underlined(line);
}

} // namespace novelk
