/*
 * Keeps a 3D view camera and builds column-major matrices in OpenGL layout for it. stGLCamera
 * holds the eye, target, up vector and viewport; its moves act only in modes 1 to 3, through
 * ViewVector. CViewCamera wraps one stGLCamera. In the free view it is a perspective camera that
 * mouse drags move and that is refitted to the scene sphere while m_bFitted holds. A preset (top,
 * front, side) puts it on an axis with an orthographic volume, keeping the free camera in
 * m_SavedCamera for SetFreeView to restore. Projection and Modelview read this state when called.
 */
#include "calc/Camera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// v = eye - target and its length; 0 also when the camera's mode makes no
// move (every move does nothing then).
double ViewVector(const stGLCamera& c, double v[3])
{
    for (int i = 0; i < 3; ++i)
        v[i] = c.m_dEye[i] - c.m_dTarget[i];
    // In other modes `v` is still filled, but the length 0 makes every caller return without
    // moving.
    if (c.m_nMode < 1 || c.m_nMode > 3)
        return 0.0;
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// The eye, and the target too when `withTarget`, moved by d along the line
// of sight (mode 3 keeps the height).
void AlongSight(stGLCamera& c, double d, bool withTarget)
{
    double v[3];
    const double L = ViewVector(c, v);
    if (L == 0.0)
        return;
    // Mode 3 moves only x and y, so the height is kept and the step is shorter than d when the
    // sight tilts. Example: v = (3, 0, 4), L = 5 and d = 1 move the eye 0.6 along x only.
    const int n = c.m_nMode == 3 ? 2 : 3;
    for (int i = 0; i < n; ++i) {
        // `v` points from target to eye, so a positive d moves away from the target.
        const double u = v[i] / L * d;
        c.m_dEye[i] += u;
        if (withTarget)
            c.m_dTarget[i] += u;
    }
}

void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

void Normalise(double v[3])
{
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0.0)
        for (int i = 0; i < 3; ++i)
            v[i] /= l;
}

GLMatrix Identity()
{
    GLMatrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return m;
}

} // namespace

// ------------------------------------------------------------ camera moves

void stGLCamera::Dolly(double d) { AlongSight(*this, d, true); }

void stGLCamera::MoveEye(double d) { AlongSight(*this, d, false); }

void stGLCamera::Orbit(double dx, double dy)
{
    double v[3];
    const double L = ViewVector(*this, v);
    if (L == 0.0)
        return;
    // `a` is the azimuth and `b` the elevation of the eye seen from the target. A drag of dx = 1
    // adds pi, half a turn.
    const double a = std::atan2(v[1], v[0]) + dx * kPi;
    const double b = std::atan2(v[2] / L, std::sqrt((v[0] / L) * (v[0] / L) + (v[1] / L) * (v[1] / L)))
                     + dy * kPi;
    const double dir[3] = {std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    // Mode 1 swings the eye round the target at the same distance; other modes turn the sight
    // about the eye and move the target instead.
    for (int i = 0; i < 3; ++i) {
        if (m_nMode == 1)
            m_dEye[i] = m_dTarget[i] + L * dir[i];
        else
            m_dTarget[i] = m_dEye[i] - L * dir[i];
    }
    // The up vector is dir's derivative with respect to b, perpendicular to the sight within its
    // vertical plane. At b = 0 it is (0, 0, 1).
    m_dUp[0] = -std::cos(a) * std::sin(b);
    m_dUp[1] = -std::sin(a) * std::sin(b);
    m_dUp[2] = std::cos(b);
}

void stGLCamera::Pan(double dx, double dy)
{
    double v[3];
    const double L = ViewVector(*this, v);
    if (L == 0.0)
        return;
    const double u[3] = {v[0] / L, v[1] / L, v[2] / L};
    double side[3];
    // `side` is perpendicular to both the sight and m_dUp. Eye and target move by the same amount,
    // so the direction of view does not change.
    Cross(u, m_dUp, side);
    double move[3];
    // In mode 3, dy moves along the ground, towards the target side for a positive dy, instead of
    // up, so the height stays the same.
    if (m_nMode == 3) {
        const double a = std::atan2(v[1], v[0]);
        move[0] = dx * side[0] - dy * std::cos(a);
        move[1] = dx * side[1] - dy * std::sin(a);
        move[2] = 0.0;
    } else {
        for (int i = 0; i < 3; ++i)
            move[i] = dx * side[i] + dy * m_dUp[i];
    }
    for (int i = 0; i < 3; ++i) {
        m_dEye[i] += move[i];
        m_dTarget[i] += move[i];
    }
}

void stGLCamera::SetViewport(int width, int height)
{
    // A zero height would give an infinite aspect, so the previous viewport and aspect are kept.
    if (height == 0)
        return;
    m_nViewportWidth = width;
    m_nViewportHeight = height;
    m_dAspect = static_cast<double>(width) / height;
}

// ------------------------------------------------------------ matrices

GLMatrix PerspectiveMatrix(double fovY, double aspect, double zNear, double zFar)
{
    // fovY is in degrees; fovY * pi / 360 is half of it in radians. For fovY = 90, f = 1.
    const double f = 1.0 / std::tan(fovY * kPi / 360.0);
    GLMatrix m{};
    m[0] = f / aspect;
    m[5] = f;
    // Maps the depth from zNear to -1 and from zFar to +1, as gluPerspective does.
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1.0;
    m[14] = 2.0 * zFar * zNear / (zNear - zFar);
    return m;
}

GLMatrix OrthoMatrix(double left, double right, double bottom, double top, double zNear,
                     double zFar)
{
    GLMatrix m = Identity();
    // The same layout as glOrtho: each axis is scaled to [-1, 1] and shifted by the centre of its
    // range.
    m[0] = 2.0 / (right - left);
    m[5] = 2.0 / (top - bottom);
    m[10] = -2.0 / (zFar - zNear);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(zFar + zNear) / (zFar - zNear);
    return m;
}

GLMatrix LookAtMatrix(const double eye[3], const double target[3], const double up[3])
{
    // f looks forward, s points right and u is the true up. The rotation rows are s, u and -f, and
    // the translation is that rotation applied to -eye.
    double f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    Normalise(f);
    double s[3];
    Cross(f, up, s);
    Normalise(s);
    double u[3];
    Cross(s, f, u);
    GLMatrix m = Identity();
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = s[i];
        m[i * 4 + 1] = u[i];
        m[i * 4 + 2] = -f[i];
    }
    m[12] = -(s[0] * eye[0] + s[1] * eye[1] + s[2] * eye[2]);
    m[13] = -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]);
    m[14] = f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2];
    return m;
}

void OrthoHalfExtents(double aspect, double width, double height, double& halfWidth,
                      double& halfHeight)
{
    // The tighter extent decides, so the whole width by height fits the window. Example: aspect 2,
    // width 10 and height 4 give 8 < 10, so the half extents are 5 and 2.5.
    if (std::fabs(aspect * height) < std::fabs(width)) {
        halfWidth = width / 2.0;
        halfHeight = halfWidth / aspect;
    } else {
        halfHeight = height / 2.0;
        halfWidth = halfHeight * aspect;
    }
}

// ------------------------------------------------------------ view camera

CViewCamera::CViewCamera()
{
    // Mode 1 orbits the eye round the target. The saved camera starts as the default, so a free
    // view restored before any preset is the fitted one.
    m_Camera.m_nMode = 1;
    SetDefaultCamera();
    m_SavedCamera = m_Camera;
}

void CViewCamera::Resize(int width, int height)
{
    m_Camera.SetViewport(width, height);
    // A narrower window sees less across: the fitted camera steps back.
    if (m_bFitted && m_nPreset == Free && m_Scene.radius > 0.0)
        SetDefaultCamera();
}

double CViewCamera::FitDistance() const
{
    // The sphere fits where its radius subtends the smaller half angle of
    // the view, with a tenth to spare.
    const double halfY = m_Camera.m_dFovY * kPi / 360.0;
    // With aspect 1 and a fovY of 45 both half angles are 22.5 degrees, so the distance is 1.1r /
    // 0.383 = 2.87r. The floor of 1e-6 keeps the tangent positive.
    const double halfX = std::atan(std::tan(halfY) * std::max(m_Camera.m_dAspect, 1e-6));
    return 1.1 * m_Scene.radius / std::sin(std::min(halfX, halfY));
}

void CViewCamera::SetDefaultCamera()
{
    double eye[3] = {2.25, -2.25, 0.5};
    if (m_Scene.radius > 0.0) {
        // (2.25, -2.25, 0.5) has length sqrt(10.375) = 3.22. Dividing by it puts the eye at
        // FitDistance from the centre in that direction. Without a scene the offset is used as it
        // stands.
        const double d = FitDistance() / std::sqrt(2.25 * 2.25 * 2.0 + 0.25);
        for (double& e : eye)
            e *= d;
    }
    for (int i = 0; i < 3; ++i) {
        m_Camera.m_dEye[i] = m_Scene.centre[i] + eye[i];
        m_Camera.m_dTarget[i] = m_Scene.centre[i];
    }
    m_bFitted = true;
}

void CViewCamera::SetScene(const SceneSphere& scene)
{
    // A zero, negative, NaN or infinite radius is ignored. An unchanged sphere returns early,
    // which also leaves a preset's orthographic zoom alone.
    if (!(scene.radius > 0.0) || !std::isfinite(scene.radius))
        return;
    if (scene.radius == m_Scene.radius && std::equal(scene.centre, scene.centre + 3, m_Scene.centre))
        return;
    m_Scene = scene;
    // A camera the user has moved stays where it is.
    if (m_nPreset != Free)
        ApplyPreset();
    else if (m_bFitted)
        SetDefaultCamera();
}

void CViewCamera::SetPreset(int preset)
{
    // Any value outside Top to Side, Free included, switches to the free view.
    if (preset < Top || preset > Side) {
        SetFreeView();
        return;
    }
    // Saved only when leaving the free view, so going from one preset to another keeps the camera
    // from before the first preset.
    if (m_nPreset == Free)
        m_SavedCamera = m_Camera;
    m_nPreset = preset;
    ApplyPreset();
}

void CViewCamera::ApplyPreset()
{
    struct View
    {
        double eye[3];
        double upY, upZ;
    };
    static const View kViews[] = {
        {{0.0, 0.0, 0.5}, 1.0, 0.0},    // top
        {{0.0, -1.0, 0.0}, 0.0, 1.0},   // front
        {{1.0, 0.0, 0.0}, 0.0, 1.0},    // side
    };
    // Indexed from m_nPreset - 1: the first entry is the top view.
    const View& v = kViews[m_nPreset - 1];
    // With a scene: its centre seen along the axis from outside it, the
    // volume as wide as the scene with a tenth to spare.
    const double r = m_Scene.radius;
    // The eye lies 2r + |v.eye| from the centre. Example: top view with r = 2 gives away = 4 / 0.5
    // + 1 = 9, so the eye is 4.5 above the centre.
    const double away = r > 0.0 ? 2.0 * r / std::sqrt(v.eye[0] * v.eye[0] + v.eye[1] * v.eye[1] +
                                                       v.eye[2] * v.eye[2]) + 1.0
                                 : 1.0;
    for (int i = 0; i < 3; ++i) {
        m_Camera.m_dTarget[i] = m_Scene.centre[i];
        m_Camera.m_dEye[i] = m_Scene.centre[i] + v.eye[i] * away;
    }
    // Only y and z are set; Modelview reads only these two components in a preset.
    m_Camera.m_dUp[1] = v.upY;
    m_Camera.m_dUp[2] = v.upZ;
    // 2.2r is the diameter with a tenth to spare; without a scene the volume is 1 wide.
    m_dOrthoWidth = r > 0.0 ? 2.2 * r : 1.0;
    m_dOrthoHeight = m_dOrthoWidth;
}

void CViewCamera::SetFreeView()
{
    // The saved camera is given the current viewport, since Resize during a preset changed only
    // m_Camera's viewport.
    m_SavedCamera.SetViewport(m_Camera.m_nViewportWidth, m_Camera.m_nViewportHeight);
    m_Camera = m_SavedCamera;
    m_nPreset = Free;
    // Fitted to the window it now has.
    if (m_bFitted && m_Scene.radius > 0.0)
        SetDefaultCamera();
}

void CViewCamera::ResetView()
{
    // ResetView refits even a free camera that the user has moved.
    if (m_nPreset != Free)
        SetFreeView();
    SetDefaultCamera();
}

void CViewCamera::ZoomIn()
{
    if (m_nPreset != Free) {
        // Shrinks the orthographic volume by a tenth. ZoomOut divides by 0.9 and adds 1, so the
        // two do not cancel: 10 becomes 12.11, then 10.9.
        m_dOrthoWidth *= 0.9;
        m_dOrthoHeight *= 0.9;
        return;
    }
    // Clears m_bFitted, so Resize and SetScene stop refitting this camera.
    m_bFitted = false;
    // The eye comes a tenth closer to the target along the line of sight.
    for (int i = 0; i < 3; ++i)
        m_Camera.m_dEye[i] = m_Camera.m_dTarget[i] + (m_Camera.m_dEye[i] - m_Camera.m_dTarget[i]) * 0.9;
}

void CViewCamera::ZoomOut()
{
    if (m_nPreset != Free) {
        m_dOrthoWidth = m_dOrthoWidth / 0.9 + 1.0;
        m_dOrthoHeight = m_dOrthoHeight / 0.9 + 1.0;
        return;
    }
    m_bFitted = false;
    for (int i = 0; i < 3; ++i)
        m_Camera.m_dEye[i] = m_Camera.m_dTarget[i] + (m_Camera.m_dEye[i] - m_Camera.m_dTarget[i]) / 0.9;
}

void CViewCamera::ButtonDown(int x, int y)
{
    // Drags are ignored in the preset views.
    if (m_nPreset != Free)
        return;
    m_bDragging = true;
    m_nLastX = x;
    m_nLastY = y;
}

void CViewCamera::ButtonUp()
{
    m_bDragging = false;
}

bool CViewCamera::Drag(int x, int y, bool left, bool right, bool ctrl)
{
    // The division below needs a positive viewport, so a zero size refuses the drag.
    if (!m_bDragging || m_Camera.m_nViewportWidth <= 0 || m_Camera.m_nViewportHeight <= 0)
        return false;
    // A fraction of the window: a drag across the whole width turns half a
    // revolution, whatever the window's size.
    const double dx = static_cast<double>(m_nLastX - x) / m_Camera.m_nViewportWidth;
    // Moving the mouse 400 pixels left in an 800-pixel window gives dx = 0.5, and Orbit turns a
    // quarter turn.
    const double dy = static_cast<double>(m_nLastY - y) / m_Camera.m_nViewportHeight;
    m_bFitted = false;
    // Both buttons may act in the same drag. The right button uses only dy.
    if (left) {
        if (ctrl)
            m_Camera.Pan(dx, dy);
        else
            m_Camera.Orbit(dx, dy);
    }
    if (right) {
        if (ctrl)
            m_Camera.MoveEye(dy);
        else
            m_Camera.Dolly(dy);
    }
    // The next drag is measured from this position.
    m_nLastX = x;
    m_nLastY = y;
    return true;
}

GLMatrix CViewCamera::Projection() const
{
    const stGLCamera& c = m_Camera;
    if (m_nPreset == Free)
        return PerspectiveMatrix(c.m_dFovY, c.m_dAspect, c.m_dNear, c.m_dFar);
    double hw = 0.0;
    double hh = 0.0;
    // The half extents fit the orthographic width and height to the window's aspect.
    OrthoHalfExtents(c.m_dAspect, m_dOrthoWidth, m_dOrthoHeight, hw, hh);
    return OrthoMatrix(-hw, hw, -hh, hh, c.m_dNear, c.m_dFar);
}

GLMatrix CViewCamera::Modelview() const
{
    const stGLCamera& c = m_Camera;
    // The free view keeps the vertical upright; a preset looks along an axis
    // and takes its own up direction.
    const double up[3] = {0.0, m_nPreset != Free ? c.m_dUp[1] : 0.0,
                          m_nPreset != Free ? c.m_dUp[2] : 1.0};
    // Modelview passes an up vector of (0, 0, 1) in the free view and the preset's own up vector
    // otherwise.
    return LookAtMatrix(c.m_dEye, c.m_dTarget, up);
}

// ------------------------------------------------------------ extent

void CExtentSink::Vertex(double x, double y, double z)
{
    // Keeps the distance from the origin, not from the scene centre, of the farthest vertex seen
    // so far.
    m_dFarthest = std::max(m_dFarthest, std::hypot(x, y, z));
}
