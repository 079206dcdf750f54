// The dialogs of the graphic outputs: the range dialogs' limits (a first
// increment making too many increments is refused, a minimum above the
// maximum is not), Set As Default, the clip box and profile line in the odd
// R/C/L numbering, the image size limits, the zoom numbers kept exactly and
// the line colours chosen through the colour dialog.
#include "common/ui/DlgClipObject.h"
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgLineStyles.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgTempProfileLine.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "common/ui/DlgZoomNumbers3D.h"

#include "platform/ui/TestHook.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace common;

namespace {

// Fixture for every dialog test here: it registers the dialog templates in their default numbering
// and gives each test a reset, enabled test hook. Tests that use a program's own numbers register
// their own templates on top of these.
class GraphicDialogs : public ::testing::Test {
  protected:
    void SetUp() override
    {
        auto& r = platform::Resources::Get();
        r.AddDialog(TemperatureRangeDialogTemplate());
        r.AddDialog(HeatFluxRangeDialogTemplate());
        // Both the clip box and the profile line are registered twice: once with false (Cartesian
        // fields) and once with true (the R/C/L numbering). The tests open each kind.
        r.AddDialog(ClipObjectDialogTemplate(false));
        r.AddDialog(ClipObjectDialogTemplate(true));
        r.AddDialog(TempProfileLineDialogTemplate(false));
        r.AddDialog(TempProfileLineDialogTemplate(true));
        r.AddDialog(ImageSizeDialogTemplate());
        r.AddDialog(ZoomNumbers2DDialogTemplate());
        r.AddDialog(LineStylesDialogTemplate());
        // Resetting before enabling means a test starts without the scripts, colour answers or
        // messages that an earlier test pushed onto the hook.
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
    }
    // The hook is reset again after the test, matching SetUp, so nothing a test queued but did not
    // use is left behind.
    void TearDown() override { platform::TestHook::Get().Reset(); }

    // Runs the dialog with a script that fills the fields and presses a
    // button; whether the dialog ended, and the message shown if any.
    struct Outcome {
        int result = 0;
        bool endedAtOnce = false;
        std::string message;
    };
    // The script runs inside DoModal, so capturing o by reference is sound. Messages are cleared
    // first so o.message only reflects this run. If the button leaves the dialog open, the script
    // presses Cancel so DoModal still returns. A refused entry therefore shows up as endedAtOnce
    // false and result IDCANCEL.
    Outcome RunDialog(CDialog& dlg, const std::vector<std::pair<UINT, std::string>>& fields, UINT button = IDOK)
    {
        Outcome o;
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            for (const auto& [id, text] : fields)
                d.SetDlgItemText(id, text);
            d.ClickButton(button);
            o.endedAtOnce = d.IsEnded();
            // Without this Cancel a dialog that refused its input would never end, and DoModal
            // would not return to the test.
            if (!o.endedAtOnce)
                d.ClickButton(IDCANCEL);
        });
        o.result = dlg.DoModal();
        // Only the first message is kept, which is the one a refused field raises.
        if (!platform::TestHook::Get().Messages().empty())
            o.message = platform::TestHook::Get().Messages().front().text;
        return o;
    }
};

// The control of one of the seven lines.
UINT Line(UINT first, LineStyleIndex k)
{
    // The seven lines' controls are numbered in a row from the first one. For example,
    // Line(IDC_LINE_WIDTH, kObjectLines) adds kObjectLines to the first width control.
    return first + static_cast<UINT>(k);
}

} // namespace

TEST_F(GraphicDialogs, RangesRefuseTooManyIncrementsButNotAMinimumAboveTheMaximum)
{
    struct Case {
        const char *min, *max, *inc1;
        bool accepted;
        // tooMany means the refusal's message must mention "10000 increments". The zero increment
        // is refused with some other message.
        bool tooMany; // refused for the count of increments
    };
    // The count is the span divided by the first increment, taken as a size. For 30 .. 10 by 0.001
    // that is 20 / 0.001 = 20,000 increments, which is refused. By 1 it is only 20, and the
    // reversed pair itself passes.
    const Case cases[] = {
        {"0", "20", "1", true, false},
        {"0", "10000", "1", true, false},      // exactly 10,000 increments
        {"0", "10001", "1", false, true},      // one more
        {"-5", "5", "0.0001", false, true},    // 100,000
        {"30", "10", "1", true, false},        // minimum above the maximum
        {"30", "10", "0.001", false, true},    // the count is taken either way round
        {"0", "20", "0", false, false},        // an increment must be positive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " .. " + c.max + " by " + c.inc1);
        CDlgTemperatureRange dlg;
        // The second increment and the single value are filled with entries that pass, so only the
        // minimum, maximum and first increment decide each case.
        const Outcome o = RunDialog(dlg, {{IDC_RANGE_MIN, c.min},
                                    {IDC_RANGE_MAX, c.max},
                                    {IDC_RANGE_INC1, c.inc1},
                                    {IDC_RANGE_INC2, "5"},
                                    {IDC_RANGE_SINGLE, "1.5"}});
        EXPECT_EQ(o.endedAtOnce, c.accepted);
        EXPECT_EQ(o.result, c.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(o.message.find("10000 increments") != std::string::npos, c.tooMany) << o.message;
        if (c.accepted) {
            EXPECT_FLOAT_EQ(dlg.m_min, std::stof(c.min));
            EXPECT_FLOAT_EQ(dlg.m_max, std::stof(c.max));
            EXPECT_FLOAT_EQ(dlg.m_single, 1.5f);
        }
    }
}

// The heat flux range refuses a negative minimum. Set As Default must pass the same checks as OK:
// when it does, it ends with IDOK, keeps the entered values and sets m_setAsDefault.
TEST_F(GraphicDialogs, HeatFluxRangeStartsAtZeroAndSetAsDefaultEndsAsOk)
{
    CDlgHeatFluxRange refused;
    EXPECT_FALSE(RunDialog(refused, {{IDC_RANGE_MIN, "-1"}}).endedAtOnce);

    CDlgHeatFluxRange dlg;
    const Outcome o = RunDialog(dlg, {{IDC_RANGE_MIN, "2"}, {IDC_RANGE_MAX, "40"}}, IDC_RANGE_SET_AS_DEFAULT);
    EXPECT_TRUE(o.endedAtOnce);
    EXPECT_EQ(o.result, IDOK);
    EXPECT_TRUE(dlg.m_setAsDefault);
    EXPECT_FLOAT_EQ(dlg.m_min, 2.0f);
    EXPECT_FLOAT_EQ(dlg.m_max, 40.0f);

    // Set As Default with a field that does not pass leaves the dialog open.
    CDlgHeatFluxRange bad;
    const Outcome b = RunDialog(bad, {{IDC_RANGE_INC1, "0"}}, IDC_RANGE_SET_AS_DEFAULT);
    EXPECT_FALSE(b.endedAtOnce);
    EXPECT_FALSE(bad.m_setAsDefault);
}

// A program that numbers Set As Default otherwise: the template has the
// button under its number, the button ends the dialog as Set As Default, and
// the usual number is no button of the dialog.
TEST_F(GraphicDialogs, SetAsDefaultTakesTheNumberTheLayoutGives)
{
    // The range and image size layouts share the Set As Default number 1030 but get separate
    // dialog numbers, so both templates can be registered at once.
    constexpr UINT kRenumbered = 1030, kDialog = 64001;
    RangeLayout range = HeatFluxRangeLayout();
    range.dialog = kDialog;
    range.setAsDefault = kRenumbered;
    ImageSizeLayout image;
    image.dialog = kDialog + 1;
    image.setAsDefault = kRenumbered;
    const auto hasControl = [](const platform::DialogTemplate& t, UINT id) {
        return std::any_of(t.controls.begin(), t.controls.end(), [id](const auto& c) { return c.id == id; });
    };
    const platform::DialogTemplate templates[] = {RangeDialogTemplate(range), ImageSizeDialogTemplate(image)};
    for (const platform::DialogTemplate& t : templates) {
        EXPECT_TRUE(hasControl(t, kRenumbered)) << t.id;
        // The usual Set As Default number must be left out of a template whose layout renumbers
        // the button.
        EXPECT_FALSE(hasControl(t, IDC_SET_AS_DEFAULT_BUTTON)) << t.id;
        platform::Resources::Get().AddDialog(t);
    }
    struct Case {
        UINT button;
        bool setAsDefault;
    };
    // Pressing 1030 ends each dialog as Set As Default. Pressing the usual number reaches no
    // button, so RunDialog has to cancel, and the flag stays false.
    for (const Case c : {Case{kRenumbered, true}, Case{IDC_SET_AS_DEFAULT_BUTTON, false}}) {
        SCOPED_TRACE(c.button);
        CDlgHeatFluxRange flux(nullptr, range);
        const Outcome o = RunDialog(flux, {{IDC_RANGE_MIN, "2"}}, c.button);
        EXPECT_EQ(o.endedAtOnce, c.setAsDefault);
        EXPECT_EQ(flux.m_setAsDefault, c.setAsDefault);
        CDlgImageSize size(nullptr, image);
        EXPECT_EQ(RunDialog(size, {}, c.button).endedAtOnce, c.setAsDefault);
        EXPECT_EQ(size.m_setAsDefault, c.setAsDefault);
    }
}

// A program's own numbers of the range, line-style and image-size fields
// reach the templates in place of the usual ones, and a range kept within a
// million refuses what lies beyond it.
TEST_F(GraphicDialogs, DialogsUnderAProgramsNumbersTakeItsFieldsAndLimits)
{
    constexpr UINT kDialog = 64010;
    const RangeLayout range =
        WithinAMillion(WithRangeFields(TemperatureRangeLayout(), {9501, 9502, 9503, 9504, 9505}));
    // The colour and width controls alternate from 9601: colours take the odd numbers and widths
    // the even ones, up to 9614.
    const UINT colours[kLineStyleCount] = {9601, 9603, 9605, 9607, 9609, 9611, 9613};
    const UINT widths[kLineStyleCount] = {9602, 9604, 9606, 9608, 9610, 9612, 9614};
    struct Shape {
        platform::DialogTemplate t;
        std::vector<UINT> has;
        std::vector<UINT> hasNot;
    };
    RangeLayout renumbered = range;
    renumbered.dialog = kDialog;
    // Each template must hold some of its program numbers and none of the checked usual ones.
    // IDC_LINE_WIDTH + 6 is the usual width control of the seventh line.
    const Shape shapes[] = {
        {RangeDialogTemplate(renumbered), {9501, 9502, 9503, 9504, 9505}, {IDC_RANGE_MIN, IDC_RANGE_SINGLE}},
        {LineStylesDialogTemplate(LineStylesWithFields(kDialog + 1, colours, widths)),
         {9601, 9602, 9607, 9614},
         {IDC_LINE_COLOUR, IDC_LINE_WIDTH + 6}},
        {ImageSizeDialogTemplate(ImageSizeWithFormat(kDialog + 2, 9701, 9702, 9703, 9704)),
         {9701, 9702, 9703, 9704, 9705},
         {IDC_IMAGE_WIDTH}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.t.id);
        const auto has = [&](UINT id) {
            return std::any_of(shape.t.controls.begin(), shape.t.controls.end(),
                               [id](const auto& c) { return c.id == id; });
        };
        for (UINT id : shape.has)
            EXPECT_TRUE(has(id)) << id;
        for (UINT id : shape.hasNot)
            EXPECT_FALSE(has(id)) << id;
    }
    EXPECT_EQ(shapes[1].t.id, kDialog + 1);
    EXPECT_EQ(shapes[2].t.id, kDialog + 2);
    // Only the range template is run below, so it is the only one registered.
    platform::Resources::Get().AddDialog(shapes[0].t);

    struct Case {
        const char *min, *max, *inc1, *inc2;
        bool accepted;
    };
    // The limits traced: ±1,000,000 passes exactly at the bound, and 1,000,001 on either side is
    // refused. A first increment of 5e-7 is refused for being below 1e-6, even though 0.001 / 5e-7
    // gives only 2,000 increments. A second increment of 2,000,000 is refused for exceeding 1e6.
    const Case cases[] = {
        {"-1000000", "1000000", "1000", "1000000", true},
        {"-1000001", "0", "1", "5", false},
        {"0", "1000001", "1000", "5", false},
        {"0", "0.01", "0.00001", "5", true},     // 1,000 increments of 1e-5
        {"0", "0.001", "0.0000005", "5", false}, // below 1e-6, though only 2,000 increments
        {"0", "20", "1", "2000000", false},      // a second increment above 1e6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " .. " + c.max + " by " + c.inc1 + ", " + c.inc2);
        CDlgTemperatureRange dlg(nullptr, renumbered);
        const Outcome o =
            RunDialog(dlg, {{9501, c.min}, {9502, c.max}, {9503, c.inc1}, {9504, c.inc2}, {9505, "0"}});
        EXPECT_EQ(o.endedAtOnce, c.accepted) << o.message;
        if (c.accepted) {
            EXPECT_FLOAT_EQ(dlg.m_min, std::stof(c.min));
            EXPECT_FLOAT_EQ(dlg.m_interval1, std::stof(c.inc1));
        }
    }
}

// With n = {4, 5, 6} cells, R and C are 2v + 1 and L counts from the top as 2(n - v) + 1. So z
// from 3 to 5 becomes L from 2(6 - 5) + 1 = 3 to 2(6 - 3) + 1 = 7. Each box must come back
// unchanged from its fields in both numberings.
TEST_F(GraphicDialogs, ClipBoxInTheOddNumberingCountsLFromTheTop)
{
    const int n[3] = {4, 5, 6};
    struct Case {
        ClipBox box;
        int cartesian[6];
        int rcl[6];
    };
    const Case cases[] = {
        {{{0, 0, 0}, {4, 5, 6}}, {0, 4, 0, 5, 0, 6}, {1, 9, 1, 11, 1, 13}},
        {{{1, 2, 3}, {2, 4, 5}}, {1, 2, 2, 4, 3, 5}, {3, 5, 5, 9, 3, 7}},
    };
    for (const Case& c : cases) {
        int fields[6];
        CDlgClipObject::BoxToFields(c.box, n, false, fields);
        EXPECT_EQ(std::vector<int>(fields, fields + 6), std::vector<int>(c.cartesian, c.cartesian + 6));
        EXPECT_EQ(CDlgClipObject::FieldsToBox(fields, n, false), c.box);
        CDlgClipObject::BoxToFields(c.box, n, true, fields);
        EXPECT_EQ(std::vector<int>(fields, fields + 6), std::vector<int>(c.rcl, c.rcl + 6));
        EXPECT_EQ(CDlgClipObject::FieldsToBox(fields, n, true), c.box);
    }
}

// IDC_CLIP_FIRST is the x (or R) minimum and IDC_CLIP_FIRST + 1 its maximum. In Cartesian the
// maximum lies in xmin + 1 .. n, here 1 to 4. In R/C/L it lies in Rmin + 2 .. 2n + 1, here 3 to 9,
// and the minimum is at least 1.
TEST_F(GraphicDialogs, ClipFieldsStayWithinTheGridAndApart)
{
    const int n[3] = {4, 5, 6};
    struct Case {
        bool rcl;
        UINT field;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {false, IDC_CLIP_FIRST + 1, "4", true},      // Xmax at the cell count
        {false, IDC_CLIP_FIRST + 1, "5", false},     // beyond it
        {false, IDC_CLIP_FIRST + 1, "0", false},     // not above Xmin
        {true, IDC_CLIP_FIRST + 1, "9", true},       // Rmax at 2 n + 1
        {true, IDC_CLIP_FIRST + 1, "10", false},     // beyond it
        {true, IDC_CLIP_FIRST + 1, "2", false},      // less than Rmin + 2
        {true, IDC_CLIP_FIRST, "0", false},          // below 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rcl ? "RCL " : "XYZ ") + std::to_string(c.field) + "=" + c.text);
        CDlgClipObject dlg(n, c.rcl);
        // The fields start from the whole grid, so only the one field the case changes can be
        // refused.
        CDlgClipObject::BoxToFields({{0, 0, 0}, {4, 5, 6}}, n, c.rcl, dlg.m_value);
        EXPECT_EQ(RunDialog(dlg, {{c.field, c.text}}).endedAtOnce, c.accepted);
    }
}

// Direction 1 runs the line along the second axis, so only that axis's "To" is free. The first and
// third axes' "To" values must equal their "From" values. The script shows an even 4 rising to 5
// in both x fields, and an even 8 for the y end becoming 9.
TEST_F(GraphicDialogs, ProfileLineTakesOddValuesAndRunsAlongItsDirection)
{
    const int n[3] = {4, 5, 6};
    CDlgTempProfileLine dlg(n, true);
    dlg.m_direction = 1;
    dlg.m_from[0] = 3;
    dlg.m_from[1] = 1;
    dlg.m_from[2] = 5;
    dlg.m_to[0] = 3;
    dlg.m_to[1] = 11;
    dlg.m_to[2] = 5;
    bool ran = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        // An even entry becomes the next odd one when its field is left;
        // the fields off the direction follow their "From" fields.
        d.SetDlgItemText(IDC_PROFILE_FROM, "4");
        d.OnCmdMsg(IDC_PROFILE_FROM, EN_KILLFOCUS, nullptr);
        EXPECT_EQ(d.GetDlgItemText(IDC_PROFILE_FROM), "5");
        EXPECT_EQ(d.GetDlgItemText(IDC_PROFILE_TO), "5");
        d.SetDlgItemText(IDC_PROFILE_TO + 1, "8");
        d.OnCmdMsg(IDC_PROFILE_TO + 1, EN_KILLFOCUS, nullptr);
        EXPECT_EQ(d.GetDlgItemText(IDC_PROFILE_TO + 1), "9");
        d.ClickButton(IDOK);
        ran = d.IsEnded();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dlg.m_from[0], 5);
    EXPECT_EQ(dlg.m_to[0], 5);
    EXPECT_EQ(dlg.m_to[1], 9);
    EXPECT_EQ(dlg.m_to[2], dlg.m_from[2]);

    // Beyond 2 n + 1 is refused.
    CDlgTempProfileLine beyond(n, true);
    EXPECT_FALSE(RunDialog(beyond, {{IDC_PROFILE_TO + 1, "13"}}).endedAtOnce);
    CDlgTempProfileLine cartesian(n, false);
    EXPECT_FALSE(RunDialog(cartesian, {{IDC_PROFILE_TO, "5"}}).endedAtOnce);
}

// Under this layout the radio buttons are 9200 to 9202, and From and To are 9210 and 9220 onward.
// With one cell along z, the z radio and the z fields are disabled. Of the "To" fields, only the
// one on the chosen direction is enabled.
TEST_F(GraphicDialogs, ProfileLineUnderAProgramsNumbersLeavesOutAxesOfOneCell)
{
    ProfileLineLayout layout;
    layout.dialog = 9178;
    layout.direction = 9200;
    layout.from = 9210;
    layout.to = 9220;
    layout.disableSingleCellAxes = true;
    platform::Resources::Get().AddDialog(TempProfileLineDialogTemplate(false, layout));
    // One cell along z.
    const int n[3] = {4, 5, 1};
    CDlgTempProfileLine dlg(n, false, layout);
    dlg.m_direction = 0;
    dlg.m_from[0] = 1;
    dlg.m_to[0] = 3;
    dlg.m_from[1] = 2;
    dlg.m_to[1] = 2;
    bool ran = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        struct Row {
            UINT id;
            bool enabled;
        };
        const Row rows[] = {{9200, true},  {9201, true}, {9202, false}, {9210, true}, {9211, true},
                            {9212, false}, {9220, true}, {9221, false}, {9222, false}};
        for (const Row& r : rows) {
            ASSERT_NE(d.GetDlgItem(r.id), nullptr) << r.id;
            EXPECT_EQ(d.GetDlgItem(r.id)->IsWindowEnabled() != FALSE, r.enabled) << r.id;
        }
        // Choosing y moves the editable "To" field; z stays off.
        d.CheckRadioButton(9200, 9202, 9201);
        // After checking the radio button, the script sends the click notification itself, so the
        // dialog moves the enabled "To" field. The x "To" field then shows its "From" value, 1.
        d.OnCmdMsg(9201, BN_CLICKED, nullptr);
        EXPECT_FALSE(d.GetDlgItem(9220)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(9221)->IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItemText(9220), "1");
        d.SetDlgItemText(9221, "5");
        d.ClickButton(IDOK);
        ran = d.IsEnded();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dlg.m_direction, 1);
    // The y end 5 equals n[1] and is accepted in Cartesian numbering. The x end takes the x start.
    EXPECT_EQ(dlg.m_to[0], 1);
    EXPECT_EQ(dlg.m_to[1], 5);
    // Beyond the axis's cells is refused under these numbers too.
    CDlgTempProfileLine beyond(n, false, layout);
    EXPECT_FALSE(RunDialog(beyond, {{9220, "5"}}).endedAtOnce);
}

// Width and height must lie in 1 to 1,000,000 and the font size in 1 to 1,000. One past either
// bound on each side is refused.
TEST_F(GraphicDialogs, ImageSizeLimits)
{
    struct Case {
        const char *width, *height, *font;
        bool accepted;
    };
    for (const Case& c : {Case{"1", "1", "1", true}, Case{"1000000", "1000000", "1000", true},
                          Case{"0", "10", "10", false}, Case{"1000001", "10", "10", false},
                          Case{"10", "10", "1001", false}}) {
        SCOPED_TRACE(std::string(c.width) + "x" + c.height + " " + c.font);
        CDlgImageSize dlg;
        EXPECT_EQ(RunDialog(dlg, {{IDC_IMAGE_WIDTH, c.width}, {IDC_IMAGE_HEIGHT, c.height}, {IDC_IMAGE_FONT_SIZE, c.font}})
                      .endedAtOnce,
                  c.accepted);
    }
}

// Values such as 1/3 cannot be shown exactly as text. The fields left untouched must still give
// back the very same floats, hence the exact EXPECT_EQ, while the edited vmax is only compared as
// a float.
TEST_F(GraphicDialogs, ZoomNumbersLeftAsShownKeepTheirValuesExactly)
{
    CDlgZoomNumbers2D dlg;
    dlg.m_umin = 0.123456789f;
    dlg.m_umax = 1.0f / 3.0f;
    dlg.m_vmin = -2.5f;
    dlg.m_vmax = 7.0f;
    dlg.m_unitLabel = "[m]";
    const float umin = dlg.m_umin, umax = dlg.m_umax;
    EXPECT_EQ(RunDialog(dlg, {{IDC_ZOOM_VMAX, "8.25"}}).result, IDOK);
    EXPECT_EQ(dlg.m_umin, umin);
    EXPECT_EQ(dlg.m_umax, umax);
    EXPECT_FLOAT_EQ(dlg.m_vmax, 8.25f);
}

// The six fields are 1064 to 1069 and the three unit labels 1189 to 1191, matching numbers the
// default template does not use.
TEST_F(GraphicDialogs, PerspectiveZoomNumbersRunOnTheProgramsTemplateAndControls)
{
    // A program's own numbers, clear of the default template's.
    ZoomNumbers3DLayout layout;
    layout.dialog = 146;
    const UINT fields[6] = {1064, 1065, 1066, 1067, 1068, 1069};
    const UINT units[3] = {1189, 1190, 1191};
    std::copy(fields, fields + 6, layout.fields);
    std::copy(units, units + 3, layout.units);
    platform::Resources::Get().AddDialog(ZoomNumbers3DDialogTemplate(layout));

    kernels::ViewCamera camera;
    camera.m_viewAngle = 30;
    camera.m_totalView = 0;
    float azimuth = 10, altitude = 20;
    const kernels::ViewExtent extent{{1, 2, 3}, 4};
    std::string label, angle;
    // 1190 shows the unit label, and 1066 the camera's view angle of 30. Writing 1064 changes the
    // azimuth, and 1067 the first focus coordinate.
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        label = d.GetDlgItemText(1190);
        angle = d.GetDlgItemText(1066);
        d.SetDlgItemText(1064, "45");
        d.SetDlgItemText(1067, "1.5");
        d.ClickButton(IDOK);
    });
    // EditZoomNumbers writes the azimuth back into the caller's variable: it becomes 45 while the
    // untouched altitude stays 20.
    ASSERT_TRUE(EditZoomNumbers(nullptr, camera, {azimuth, altitude}, extent, "[m]", layout));
    EXPECT_EQ(label, "[m]");
    EXPECT_EQ(angle, "30");
    EXPECT_FLOAT_EQ(azimuth, 45.0f);
    EXPECT_FLOAT_EQ(altitude, 20.0f);
    EXPECT_FLOAT_EQ(camera.m_focus[0], 1.5f);
}

TEST_F(GraphicDialogs, LineColoursComeFromTheColourDialogAndCancelKeepsThem)
{
    CDlgLineStyles dlg;
    for (int k = 0; k < kLineStyleCount; ++k) {
        dlg.m_colour[k] = RGB(10 * k, 0, 0);
        dlg.m_width[k] = 1;
    }
    // The colour dialog answers are used in the order of the clicks. kIsothermSecond takes RGB(1,
    // 2, 3). The cancelled second answer leaves kGridLines with the colour the loop gave it.
    platform::TestHook::Get().PushColorDialogAnswer(RGB(1, 2, 3));
    platform::TestHook::Get().PushColorDialogAnswer(std::nullopt);
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        d.OnCmdMsg(Line(IDC_LINE_COLOUR, kIsothermSecond), BN_CLICKED, nullptr);
        d.OnCmdMsg(Line(IDC_LINE_COLOUR, kGridLines), BN_CLICKED, nullptr);
        d.SetDlgItemText(Line(IDC_LINE_WIDTH, kIsofluxFirst), "0");
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_colour[kIsothermSecond], RGB(1, 2, 3));
    EXPECT_EQ(dlg.m_colour[kGridLines], RGB(10, 0, 0));
    EXPECT_EQ(dlg.m_width[kIsofluxFirst], 0);

    // Object and grid lines are at least one pixel wide.
    CDlgLineStyles thin;
    // A width of 0 passes for the first isoflux line but is refused for the object lines.
    EXPECT_FALSE(RunDialog(thin, {{Line(IDC_LINE_WIDTH, kObjectLines), "0"}}).endedAtOnce);
}
