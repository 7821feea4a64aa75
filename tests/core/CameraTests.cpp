#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/Camera.h"
#include "calc/Solid.h"
#include "calc/SolidFrames.h"
#include "model/Fotometria.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

constexpr double kTol = 1e-9;

// Where the view matrix takes world point p (eye coordinates).
std::array<double, 3> Apply(const GLMatrix& m, double x, double y, double z)
{
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

void ExpectPoint(const double p[3], double x, double y, double z, const std::string& what)
{
    EXPECT_NEAR(p[0], x, 1e-9) << what;
    EXPECT_NEAR(p[1], y, 1e-9) << what;
    EXPECT_NEAR(p[2], z, 1e-9) << what;
}

// A 200 x 100 window: the default camera, sized.
CViewCamera Sized()
{
    CViewCamera view;
    view.Resize(200, 100);
    return view;
}

} // namespace

// Mouse drags on a 200 x 100 window from the default camera, eye
// (2.25, -2.25, 0.5) at azimuth -45 degrees: the eye after each, computed by
// hand. The moves are fractions of the window, so a drag shorter than the
// window still turns (whole-number division would make it 0).
TEST(ViewCamera, MouseDragsMoveTheCameraByFractionsOfTheWindow)
{
    const double L = std::sqrt(2.25 * 2.25 * 2 + 0.25);   // eye to target
    const double horizontal = std::sqrt(2.25 * 2.25 * 2);
    struct Case
    {
        const char* what;
        int x, y;   // drag from (100, 50) to here
        bool left, right, ctrl;
        double eye[3];
        double target[3];
    } cases[] = {
        // 100 px of 200 to the left: half of half a turn, +90 degrees of
        // azimuth, the eye comes round to (2.25, 2.25, 0.5).
        {"turn left", 0, 50, true, false, false, {2.25, 2.25, 0.5}, {0, 0, 0}},
        // 50 px to the right: -45 degrees, the eye on the -y axis.
        {"turn right", 150, 50, true, false, false, {0, -horizontal, 0.5}, {0, 0, 0}},
        // 25 px of 100 up: +45 degrees of elevation.
        {"turn up", 100, 25, true, false, false,
         {L * std::cos(std::atan2(0.5, horizontal) + M_PI / 4) * std::cos(-M_PI / 4),
          L * std::cos(std::atan2(0.5, horizontal) + M_PI / 4) * std::sin(-M_PI / 4),
          L * std::sin(std::atan2(0.5, horizontal) + M_PI / 4)},
         {0, 0, 0}},
        // Ctrl with the left button pans: 20 px of 200 to the left moves
        // both by 0.1 along (view direction x up).
        {"pan", 80, 50, true, false, true,
         {2.25 - 0.1 * 2.25 / L, -2.25 - 0.1 * 2.25 / L, 0.5},
         {-0.1 * 2.25 / L, -0.1 * 2.25 / L, 0}},
    };
    for (const Case& c : cases) {
        CViewCamera view = Sized();
        view.ButtonDown(100, 50);
        EXPECT_TRUE(view.Drag(c.x, c.y, c.left, c.right, c.ctrl)) << c.what;
        ExpectPoint(view.Camera().m_dEye, c.eye[0], c.eye[1], c.eye[2], c.what);
        ExpectPoint(view.Camera().m_dTarget, c.target[0], c.target[1], c.target[2], c.what);
    }

    // The move along the line of sight alone (a step of the right button
    // without the left one's turn).
    CViewCamera view = Sized();
    view.ButtonDown(100, 50);
    view.Drag(100, 60, false, true, false);
    const double k = 1 - 0.1 / L;   // 10 px of 100 down: 0.1 towards the target
    ExpectPoint(view.Camera().m_dEye, 2.25 * k, -2.25 * k, 0.5 * k, "eye after dolly");
    EXPECT_NEAR(view.Camera().m_dTarget[0], -0.1 * 2.25 / L, kTol);
    view.ButtonUp();
    EXPECT_FALSE(view.Drag(0, 0, true, false, false));

    // No drag starts in a preset view.
    view.SetPreset(CViewCamera::Top);
    view.ButtonDown(100, 50);
    EXPECT_FALSE(view.IsDragging());
    EXPECT_FALSE(view.Drag(0, 0, true, false, false));
}

TEST(ViewCamera, OrbitKeepsTheDistanceAndEveryMoveNeedsAnEyeApartFromTheTarget)
{
    stGLCamera c;
    c.m_nMode = 1;
    c.Orbit(0.5, 0.0);   // 90 degrees of azimuth from (15, 0, 1.7)
    ExpectPoint(c.m_dEye, 0.0, 15.0, 1.7, "orbit");
    ExpectPoint(c.m_dUp, 0.0, -std::sin(std::atan2(1.7, 15.0)), std::cos(std::atan2(1.7, 15.0)), "up");

    // Mode 2 turns the target about the eye instead.
    stGLCamera t;
    t.m_nMode = 2;
    t.Orbit(1.0, 0.0);
    ExpectPoint(t.m_dEye, 15.0, 0.0, 1.7, "eye kept");
    ExpectPoint(t.m_dTarget, 30.0, 0.0, 0.0, "target turned");

    stGLCamera same;
    same.m_nMode = 1;
    for (double& e : same.m_dEye)
        e = 0.0;
    const stGLCamera before = same;
    same.Orbit(0.3, 0.2);
    same.Pan(0.3, 0.2);
    same.Dolly(1.0);
    same.MoveEye(1.0);
    ExpectPoint(same.m_dEye, 0, 0, 0, "eye");
    ExpectPoint(same.m_dTarget, 0, 0, 0, "target");
    ExpectPoint(same.m_dUp, before.m_dUp[0], before.m_dUp[1], before.m_dUp[2], "up");
}

// The matrices OpenGL gets for the presets, by hand: each looks along an
// axis at the origin, and the orthographic volume of 1 x 1 widens to the
// window's aspect.
TEST(ViewCamera, PresetsGiveTheirViewMatrices)
{
    struct Case
    {
        int preset;
        // Where world points (1, 2, 3) and (0, 0, 0) land in eye coordinates.
        std::array<double, 3> p, origin;
    } cases[] = {
        {CViewCamera::Top, {1, 2, 3 - 0.5}, {0, 0, -0.5}},    // from above, +y up
        {CViewCamera::Front, {1, 3, -2 - 1}, {0, 0, -1}},     // from -y, +z up
        {CViewCamera::Side, {2, 3, 1 - 1}, {0, 0, -1}},       // from +x, +z up
    };
    for (const Case& c : cases) {
        CViewCamera view;
        view.Resize(400, 200);
        view.SetPreset(c.preset);
        const GLMatrix m = view.Modelview();
        const auto p = Apply(m, 1, 2, 3);
        const auto o = Apply(m, 0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i], c.p[i], kTol) << "preset " << c.preset << " axis " << i;
            EXPECT_NEAR(o[i], c.origin[i], kTol) << "preset " << c.preset << " axis " << i;
        }
        // Aspect 2: x from -1 to 1, y from -0.5 to 0.5.
        const GLMatrix proj = view.Projection();
        EXPECT_NEAR(proj[0], 1.0, kTol);
        EXPECT_NEAR(proj[5], 2.0, kTol);
        EXPECT_NEAR(proj[15], 1.0, kTol);
    }
    double hw = 0, hh = 0;
    OrthoHalfExtents(0.5, 1, 1, hw, hh);   // a 200 x 400 window
    EXPECT_DOUBLE_EQ(hw, 0.5);
    EXPECT_DOUBLE_EQ(hh, 1.0);
}

TEST(ViewCamera, FreeViewIsAPerspectiveFromTheDefaultEyeWithZUp)
{
    CViewCamera view;
    view.Resize(300, 300);
    const GLMatrix proj = view.Projection();
    const double f = 1 / std::tan(15 * M_PI / 180);
    EXPECT_NEAR(proj[0], f, kTol);
    EXPECT_NEAR(proj[5], f, kTol);
    EXPECT_NEAR(proj[11], -1.0, kTol);
    EXPECT_NEAR(proj[15], 0.0, kTol);
    // The target lies straight ahead at the eye's distance; the world's +z
    // points up the screen.
    const GLMatrix m = view.Modelview();
    const auto o = Apply(m, 0, 0, 0);
    EXPECT_NEAR(o[0], 0, kTol);
    EXPECT_NEAR(o[1], 0, kTol);
    EXPECT_NEAR(o[2], -std::sqrt(2.25 * 2.25 * 2 + 0.25), kTol);
    const auto up = Apply(m, 0, 0, 1);
    EXPECT_GT(up[1], o[1]);
    EXPECT_NEAR(up[0], 0, kTol);
}

TEST(ViewCamera, ZoomAndLeavingAPresetRestoreTheFreeCameraSizedToTheWindow)
{
    CViewCamera view;
    view.Resize(200, 100);
    view.ButtonDown(100, 50);
    view.Drag(0, 50, true, false, false);   // turned to (2.25, 2.25, 0.5)
    view.ButtonUp();
    view.ZoomIn();
    ExpectPoint(view.Camera().m_dEye, 2.025, 2.025, 0.45, "zoomed in");
    view.ZoomOut();
    ExpectPoint(view.Camera().m_dEye, 2.25, 2.25, 0.5, "zoomed out");

    view.SetPreset(CViewCamera::Side);
    view.SetPreset(CViewCamera::Top);   // the camera saved is the free one
    view.ZoomOut();
    view.ZoomOut();
    EXPECT_NEAR(view.OrthoWidth(), (1 / 0.9 + 1) / 0.9 + 1, kTol);   // about 3.35
    EXPECT_NEAR(view.OrthoHeight(), 3.3457, 1e-4);
    view.ZoomIn();
    EXPECT_NEAR(view.OrthoWidth(), ((1 / 0.9 + 1) / 0.9 + 1) * 0.9, kTol);

    view.Resize(300, 100);
    view.SetFreeView();
    EXPECT_FALSE(view.IsPreset());
    ExpectPoint(view.Camera().m_dEye, 2.25, 2.25, 0.5, "free camera back");
    EXPECT_EQ(view.Camera().m_nViewportWidth, 300);
    EXPECT_DOUBLE_EQ(view.Camera().m_dAspect, 3.0);

    // A height of 0 keeps the size and aspect.
    view.Resize(500, 0);
    EXPECT_EQ(view.Camera().m_nViewportWidth, 300);
    EXPECT_DOUBLE_EQ(view.Camera().m_dAspect, 3.0);

    // Reset from a preset: the free view with the default camera.
    view.SetPreset(CViewCamera::Front);
    view.ResetView();
    EXPECT_EQ(view.GetPreset(), CViewCamera::Free);
    ExpectPoint(view.Camera().m_dEye, 2.25, -2.25, 0.5, "reset");
}

// Each label of a frame stands beside the direction of the solid it names,
// so that the angle read off the frame is the angle of the table.
TEST(ReferenceFrames, LabelsStandBesideTheDirectionsTheyName)
{
    struct Case
    {
        const char* text;
        double C, gamma;
    };
    auto check = [](const ReferenceFrame& frame, const std::vector<Case>& cases) {
        ASSERT_EQ(frame.labels.size(), cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            const FrameLabel& label = frame.labels[i];
            EXPECT_EQ(label.text, cases[i].text);
            const CPunto3D dir = SolidDirection(cases[i].C, cases[i].gamma);
            const double len = std::sqrt(label.anchor.m_dX * label.anchor.m_dX +
                                         label.anchor.m_dY * label.anchor.m_dY +
                                         label.anchor.m_dZ * label.anchor.m_dZ);
            EXPECT_GT(len, kFrameRadius) << label.text;
            const double cosine =
                (label.anchor.m_dX * dir.m_dX + label.anchor.m_dY * dir.m_dY + label.anchor.m_dZ * dir.m_dZ) / len;
            EXPECT_NEAR(cosine, 1.0, 1e-9) << label.text;
        }
    };
    // C 0 along +y, C 90 along +x, gamma 0 the nadir.
    check(CGammaFrame(), {{"0\xC2\xBA", 0, 90},
                          {"90\xC2\xBA", 90, 90},
                          {"180\xC2\xBA", 180, 90},
                          {"270\xC2\xBA", 270, 90},
                          {"V0\xC2\xBA", 0, 0},
                          {"180\xC2\xBA", 0, 180}});
    // Type B: V = 90 where C 0 lies, H = 90 where C 90 lies.
    check(VHFrame(), {{"V90\xC2\xBA", 0, 90},
                      {"H90\xC2\xBA", 90, 90},
                      {"-90\xC2\xBA", 180, 90},
                      {"-90\xC2\xBA", 270, 90}});

    // The circle of the C-gamma frame: 72 points at radius 0.75, C 0 on +y.
    const ReferenceFrame frame = CGammaFrame();
    ASSERT_FALSE(frame.lines.empty());
    EXPECT_EQ(frame.lines[0].points.size(), 72u);
    EXPECT_TRUE(frame.lines[0].closed);
    EXPECT_NEAR(frame.lines[0].points[0].m_dY, kFrameRadius, kTol);
}

namespace {

// Where world point p lands on the screen: normalised device coordinates,
// -1 to 1 across the view.
std::array<double, 2> OnScreen(const CViewCamera& view, const std::array<double, 3>& p)
{
    const GLMatrix m = view.Modelview(), pr = view.Projection();
    const auto e = Apply(m, p[0], p[1], p[2]);
    const double x = pr[0] * e[0] + pr[4] * e[1] + pr[8] * e[2] + pr[12];
    const double y = pr[1] * e[0] + pr[5] * e[1] + pr[9] * e[2] + pr[13];
    const double w = pr[3] * e[0] + pr[7] * e[1] + pr[11] * e[2] + pr[15];
    return {x / w, y / w};
}

// A sink keeping the points of a solid.
struct PointSink : CExtentSink
{
    std::vector<std::array<double, 3>> points;
    void Vertex(double x, double y, double z) override
    {
        CExtentSink::Vertex(x, y, z);
        points.push_back({x, y, z});
    }
};

// How far outside the view the farthest point lies (0: all inside).
double Outside(const CViewCamera& view, const std::vector<std::array<double, 3>>& points, double scale)
{
    double worst = 0.0;
    for (const auto& p : points) {
        const auto s = OnScreen(view, {p[0] * scale, p[1] * scale, p[2] * scale});
        worst = std::max({worst, std::fabs(s[0]) - 1.0, std::fabs(s[1]) - 1.0});
    }
    return worst;
}

} // namespace

TEST(ViewCamera, TheSolidFitsOnOpeningOnResetOnEachPresetAndWhileTurning)
{
    // A 3116 cd/klm spot, cos^40, three units long at the solid's scale of
    // 1000 cd/klm a unit; and a bare lamp, a sphere about the lamp point.
    const struct
    {
        const char* what;
        std::function<double(double, double)> value;
    } solids[] = {
        {"spot", [](double, double g) { return g < 90 ? 3116 * std::pow(std::cos(g * M_PI / 180), 40) : 0.0; }},
        {"bare lamp", [](double, double) { return 200.0; }},
        {"uplight", [](double, double g) { return g > 100 ? 800 * -std::cos(g * M_PI / 180) : 0.0; }},
    };
    for (const auto& solid : solids) {
        SCOPED_TRACE(solid.what);
        CFotometria f;
        SetTable(f, Steps(0, 345, 15), Steps(0, 180, 2.5), solid.value);
        f.m_bHasData = true;
        PointSink sink;
        f.DrawSolid(sink, 0);
        // Drawn to the frame's radius, as the view draws it.
        const double scale = kFrameRadius / sink.Farthest();

        // The sphere about the lamp point that holds it and the frame.
        SceneSphere scene;
        scene.radius = 0.85;
        for (const auto& size : {std::array<int, 2>{400, 300}, {300, 600}, {800, 200}}) {
            CViewCamera view;
            view.Resize(size[0], size[1]);
            view.SetScene(scene);
            EXPECT_LE(Outside(view, sink.points, scale), 0.0) << "opened " << size[0] << "x" << size[1];
            // The camera turns about the lamp point; the solid stays in view.
            view.ButtonDown(0, 0);
            for (int step = 1; step <= 12; ++step) {
                view.Drag(step * size[0] / 5, step * size[1] / 7, true, false, false);
                EXPECT_LE(Outside(view, sink.points, scale), 0.0) << "turned " << step;
            }
            view.ButtonUp();
            for (int preset : {CViewCamera::Top, CViewCamera::Front, CViewCamera::Side}) {
                view.SetPreset(preset);
                EXPECT_LE(Outside(view, sink.points, scale), 0.0) << "preset " << preset;
            }
            view.ResetView();
            EXPECT_LE(Outside(view, sink.points, scale), 0.0) << "reset";
            // And it fills a good part of the view: not a speck.
            double largest = 0.0;
            for (const auto& p : sink.points) {
                const auto s = OnScreen(view, {p[0] * scale, p[1] * scale, p[2] * scale});
                largest = std::max({largest, std::fabs(s[0]), std::fabs(s[1])});
            }
            EXPECT_GT(largest, 0.3);
        }
    }
}

TEST(ViewCamera, RebuildingTheSolidsKeepsTheViewTheUserChose)
{
    // Every edit, frame change and solid mode rebuilds the solids and gives
    // the view the same scene again: what the user zoomed, turned or chose
    // stays as it was.
    SceneSphere scene;
    scene.radius = 0.85;
    CViewCamera view;
    view.Resize(400, 300);
    view.SetScene(scene);

    view.ButtonDown(0, 0);
    view.Drag(120, 40, true, false, false);
    view.ButtonUp();
    view.ZoomIn();
    const stGLCamera turned = view.Camera();
    view.SetScene(scene);
    ExpectPoint(view.Camera().m_dEye, turned.m_dEye[0], turned.m_dEye[1], turned.m_dEye[2],
                "turned and zoomed free camera");

    for (int preset : {CViewCamera::Top, CViewCamera::Front, CViewCamera::Side}) {
        view.SetPreset(preset);
        view.ZoomIn();
        view.ZoomIn();
        const double width = view.OrthoWidth();
        view.SetScene(scene);
        EXPECT_DOUBLE_EQ(view.OrthoWidth(), width) << "zoomed preset " << preset;
    }
    view.SetFreeView();
    ExpectPoint(view.Camera().m_dEye, turned.m_dEye[0], turned.m_dEye[1], turned.m_dEye[2],
                "free camera back after the presets");
}

// In the orthographic presets an axis is seen end-on: the labels of both
// its ends (C 0 and C 180 from the front, C 90 and C 270 from the side, the
// nadir and the zenith from above) used to be drawn on one spot. Each
// label now stands clear of the others, beside its own point.
TEST(ReferenceFrames, LabelsOfThePresetViewsStandApart)
{
    auto size = [](const FrameLabel& label) {
        int chars = 0;
        for (unsigned char c : label.text)
            chars += (c & 0xC0) != 0x80;
        return LabelSize{7 * chars, 11};
    };
    SceneSphere scene;
    scene.radius = 0.85;
    for (int preset : {CViewCamera::Top, CViewCamera::Front, CViewCamera::Side, CViewCamera::Free}) {
        CViewCamera view;
        view.Resize(400, 300);
        view.SetScene(scene);
        if (preset != CViewCamera::Free)
            view.SetPreset(preset);
        for (const ReferenceFrame& frame : {CGammaFrame(), VHFrame()}) {
            SCOPED_TRACE(testing::Message() << "preset " << preset << ", " << frame.labels.size() << " labels");
            std::vector<LabelSize> sizes;
            for (const FrameLabel& label : frame.labels)
                sizes.push_back(size(label));
            const auto places = PlaceFrameLabels(frame, sizes, view.Projection(), view.Modelview(), 400, 300);
            ASSERT_EQ(places.size(), frame.labels.size());
            for (std::size_t i = 0; i < places.size(); ++i) {
                const PlacedFrameLabel& a = places[i];
                ASSERT_TRUE(a.visible) << frame.labels[i].text;
                // Beside its own point: the point lies within the label's
                // box, or at most a box's width or height from it.
                EXPECT_LE(std::fabs(a.x - a.anchorX), 2.0 * sizes[i].width) << frame.labels[i].text;
                EXPECT_LE(std::fabs(a.y - a.anchorY), 2.0 * sizes[i].height) << frame.labels[i].text;
                for (std::size_t j = i + 1; j < places.size(); ++j) {
                    const PlacedFrameLabel& b = places[j];
                    const bool apart = std::fabs(a.x - b.x) >= (sizes[i].width + sizes[j].width) / 2.0 ||
                                       std::fabs(a.y - b.y) >= (sizes[i].height + sizes[j].height) / 2.0;
                    EXPECT_TRUE(apart) << "'" << frame.labels[i].text << "' over '" << frame.labels[j].text << "'";
                }
            }
        }
    }
    // The case itself: from the front C 0 and C 180 share one point, and
    // their labels now stand side by side, C 0 on it.
    CViewCamera front;
    front.Resize(400, 300);
    front.SetScene(scene);
    front.SetPreset(CViewCamera::Front);
    const ReferenceFrame frame = CGammaFrame();
    const auto places = PlaceFrameLabels(frame, std::vector<LabelSize>(frame.labels.size(), LabelSize{20, 11}),
                                         front.Projection(), front.Modelview(), 400, 300);
    EXPECT_NEAR(places[0].anchorX, places[2].anchorX, 1e-6);
    EXPECT_NEAR(places[0].anchorY, places[2].anchorY, 1e-6);
    EXPECT_EQ(places[0].x, places[0].anchorX);
    EXPECT_GE(std::fabs(places[2].x - places[0].x), 20.0);
}
