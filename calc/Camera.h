#pragma once
// The camera of the 3D view as plain maths, without a window or OpenGL: the
// camera record with its four navigation moves, the projection and viewing
// matrices OpenGL is given, and the view's navigation state (free camera or
// one of three orthographic presets, zoom, mouse drags).

#include <array>

#include "calc/DrawSink.h"

// A 4 x 4 matrix in OpenGL's order: column after column.
using GLMatrix = std::array<double, 16>;

struct stGLCamera
{
    int m_nViewportWidth = 256;
    int m_nViewportHeight = 256;
    double m_dFovY = 30.0;        // vertical field of view, degrees
    double m_dAspect = 1.0;       // width / height
    double m_dNear = 0.01;
    double m_dFar = 10000.0;
    // 0 none, 1 orbit about the target, 2 turn the target about the eye,
    // 3 as 2 with the movements kept in the horizontal plane.
    int m_nMode = 0;
    double m_dTarget[3] = {0.0, 0.0, 0.0};
    double m_dEye[3] = {15.0, 0.0, 1.7};
    double m_dUp[3] = {0.0, 0.0, 1.0};

    // Each move does nothing while the eye sits on the target.
    // Moves eye and target along the line of sight by `d`.
    void Dolly(double d);
    // Moves the eye alone along the line of sight by `d`.
    void MoveEye(double d);
    // Turns by dx x 180 degrees of azimuth and dy x 180 degrees of elevation.
    void Orbit(double dx, double dy);
    // Shifts eye and target sideways by dx and up by dy.
    void Pan(double dx, double dy);
    // A new viewport size; a height of 0 keeps the previous size and aspect.
    void SetViewport(int width, int height);
};

// As gluPerspective.
GLMatrix PerspectiveMatrix(double fovY, double aspect, double zNear, double zFar);
// As glOrtho.
GLMatrix OrthoMatrix(double left, double right, double bottom, double top, double zNear,
                     double zFar);
// As gluLookAt.
GLMatrix LookAtMatrix(const double eye[3], const double target[3], const double up[3]);
// Half the width and height of an orthographic volume of `width` x `height`
// widened along one axis to the window's aspect, so that the whole of it
// stays in view.
void OrthoHalfExtents(double aspect, double width, double height, double& halfWidth,
                      double& halfHeight);

// Where the solids shown lie: the centre of the box that holds them and the
// radius of the sphere about that centre that holds them.
struct SceneSphere
{
    double centre[3] = {0.0, 0.0, 0.0};
    double radius = 0.0;   // 0: no scene given (the view's fixed camera)
};

// Takes the extent of what is drawn through it, drawing nothing: the
// farthest vertex from the origin.
class CExtentSink : public CDrawSink
{
public:
    void Begin(Primitive) override {}
    void End() override {}
    void Colour(unsigned char, unsigned char, unsigned char, unsigned char) override {}
    void Normal(double, double, double) override {}
    void Vertex(double x, double y, double z) override;
    void LineWidth(double) override {}

    // Largest distance of a vertex from the origin (0 without any).
    double Farthest() const { return m_dFarthest; }

private:
    double m_dFarthest = 0.0;
};

// What the 3D view shows: the free camera, or one of three orthographic
// presets (the free camera is kept meanwhile and comes back as it was).
// Once a scene is given, the default camera, Reset and every preset look at
// its centre from far enough to hold all of it, and the free camera orbits
// that centre.
class CViewCamera
{
public:
    enum Preset { Free = 0, Top = 1, Front = 2, Side = 3 };

    CViewCamera();

    // The solids shown now lie in `scene`: a preset and a camera that still
    // shows the scene as it was fitted are fitted to it; a camera the user
    // moved stays where it is.
    void SetScene(const SceneSphere& scene);
    const SceneSphere& Scene() const { return m_Scene; }

    const stGLCamera& Camera() const { return m_Camera; }
    stGLCamera& Camera() { return m_Camera; }
    int GetPreset() const { return m_nPreset; }
    bool IsPreset() const { return m_nPreset != Free; }
    double OrthoWidth() const { return m_dOrthoWidth; }
    double OrthoHeight() const { return m_dOrthoHeight; }

    // The window's client size.
    void Resize(int width, int height);
    // Eye (2.25, -2.25, 0.5) looking at the origin; with a scene, looking
    // at its centre from that direction, far enough to hold it all.
    void SetDefaultCamera();
    // Top, Front or Side; Free leaves any preset (as SetFreeView).
    void SetPreset(int preset);
    // Back to the camera saved when the first preset was chosen, sized to
    // the current window.
    void SetFreeView();
    // The free view with the default camera.
    void ResetView();
    void ZoomIn();
    void ZoomOut();

    // The mouse: a left press starts a drag (not in a preset view); each
    // move of the drag turns (Ctrl: pans) and, with the right button held
    // too, moves along the line of sight (Ctrl: the eye alone). Positions
    // in pixels; true when the camera moved.
    void ButtonDown(int x, int y);
    void ButtonUp();
    bool IsDragging() const { return m_bDragging; }
    bool Drag(int x, int y, bool left, bool right, bool ctrl);

    GLMatrix Projection() const;
    GLMatrix Modelview() const;

private:
    void ApplyPreset();
    // Eye distance from the scene's centre at which the scene's sphere
    // fills the view with a margin, however wide or tall the window.
    double FitDistance() const;

    stGLCamera m_Camera;
    SceneSphere m_Scene;
    // The camera is as SetDefaultCamera or a preset left it: a new window
    // size or scene fits it again.
    bool m_bFitted = true;
    stGLCamera m_SavedCamera;
    int m_nPreset = Free;
    double m_dOrthoWidth = 100.0;
    double m_dOrthoHeight = 100.0;
    bool m_bDragging = false;
    int m_nLastX = 0;
    int m_nLastY = 0;
};
