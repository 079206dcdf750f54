// The context help of the tables (see ContextHelp.h).
#include "parven/app/core/ContextHelp.h"

namespace parven {

namespace {

// Colour types.
enum { kMaterial, kBcSimple, kBcFree, kBcSky, kBcNoSky, kEquimat, kBcFreeS, kTransmat };

// Linear search of the list; an empty list gives false.
bool OneOf(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

// Rule 0 of any type gives 289. The rule ranges of EQUIMAT, of BC_SIMPL and BC_FRE_S, and of
// BC_FREE map onto consecutive entries: EQUIMAT rule 3 gives 292, BC_FREE rule 7 gives 311. Any
// other pair, a negative rule included, gives 0.
unsigned RuleHelp(int type, int rule)
{
    if (rule == 0)
        return 289;
    if (type == kEquimat && rule >= 1 && rule <= 12)
        return 289 + rule;
    if ((type == kBcSimple || type == kBcFreeS) && rule >= 1 && rule <= 3)
        return 301 + rule;
    if (type == kBcFree && rule >= 1 && rule <= 7)
        return 304 + rule;
    if ((type == kBcSky || type == kBcNoSky) && rule == 1)
        return 312;
    return 0;
}

unsigned ColourHelp(const HelpCell& c)
{
    // Indexed by the enum's order above, not by the click cycle's order; the bounds check below
    // keeps t within the eight entries.
    static constexpr unsigned kTypeTexts[] = {282, 284, 286, 287, 288, 283, 285, 371};
    const int t = c.kind;
    if (t < 0 || t > 7)
        return 0;
    switch (c.column) {
    case 2: return kTypeTexts[t];
    case 3: return RuleHelp(t, c.rule);
    case 5: return OneOf(t, {kMaterial, kEquimat, kTransmat}) ? 313 : 0;
    case 6: return 314;
    case 8: return OneOf(t, {kMaterial, kEquimat, kTransmat}) ? 315 : 0;
    // The help shows only when the model has radiating colours and the colour is a material type
    // other than TRANSMAT.
    case 9: return OneOf(t, {kMaterial, kEquimat}) && c.radiating ? 316 : 0;
    case 10: return t == kBcSimple ? 317 : 0;
    case 11: return OneOf(t, {kBcSimple, kBcFreeS}) ? 318 : 0;
    case 12: return OneOf(t, {kBcSimple, kBcFree, kBcSky, kBcNoSky, kBcFreeS}) ? 319 : 0;
    case 13: return OneOf(t, {kBcSky, kBcNoSky}) ? 320 : 0;
    case 14: return OneOf(t, {kBcFree, kBcSky, kBcNoSky}) ? 321 : 0;
    case 15: return OneOf(t, {kBcFree, kBcFreeS}) ? 322 : 0;
    case 16: return t == kBcSky ? 323 : 0;
    // EQUIMAT with any positive rule, or BC_FREE with rules 1 to 6 only: BC_FREE rule 7 gets no
    // help here.
    case 17: return (t == kEquimat && c.rule > 0) || (t == kBcFree && c.rule >= 1 && c.rule <= 6) ? 324 : 0;
    case 18:
    // The enum range kBcFree..kEquimat is BC_FREE, BC_SKY, BC_NOSKY and EQUIMAT; any nonzero rule,
    // a negative one too, shows the text.
    case 19: return t >= kBcFree && t <= kEquimat && c.rule != 0 ? 324 : 0;
    default: return 0;
    }
}

unsigned MaterialBcHelp(const HelpCell& c)
{
    // An empty BC table shows one text, whatever the column.
    if (c.records == 0)
        return 331;
    switch (c.column) {
    case 2: return 332;
    case 3: return c.kind == 0 ? 333 : 334;
    case 4: return c.kind == 0 ? 335 : 0;
    case 5: return c.kind == 1 ? 336 : 0;
    default: return 0;
    }
}

unsigned BorderBcHelp(const HelpCell& c)
{
    // As in the material BC table, no BCs gives one text for every column.
    if (c.records == 0)
        return 325;
    switch (c.column) {
    case 3:
    case 4: return 326;
    case 5: return c.kind == 0 ? 327 : 328;
    case 6: return c.kind == 0 ? 329 : 0;
    case 7: return c.kind == 1 ? 330 : 0;
    default: return 0;
    }
}

} // namespace

// HelpTable::None, and any table not listed, leaves the pane empty.
unsigned ContextHelpString(const HelpCell& c)
{
    switch (c.table) {
    case HelpTable::BlockPoints:
        // Coordinates shown as grid-line numbers leave the pane empty; otherwise the caller fills
        // the unit into the text's %g.
        return c.gridNumbers ? 0 : kCoordinateUnitHelp;
    case HelpTable::Blocks:
        if (c.column == 2)
            return 275;
        // A SOLID block's shape 0..4 gives 276..280, e.g. shape 2 gives 278; -1, for other blocks,
        // gives 0.
        return c.column == 4 && c.kind >= 0 && c.kind <= 4 ? 276 + c.kind : 0;
    case HelpTable::MaterialBcs:
        return MaterialBcHelp(c);
    case HelpTable::BorderBcs:
        return BorderBcHelp(c);
    case HelpTable::Colours:
        return ColourHelp(c);
    default:
        return 0;
    }
}

} // namespace parven
