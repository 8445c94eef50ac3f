/*
 * Runs a set of developer panels in an ImGui context of its own. Events come in through
 * HandleEvent, the late step builds one frame of widgets from them, and DrawOverlay later puts
 * that frame on the picture. Hiding the overlay stops the building and drawing, but the plots go
 * on sampling. The inspector follows the tree: it draws whichever object is selected there.
 */
#include "platform/devtools/DevOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {

// The library keeps one current context per process; every entry point makes ours current first.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

bool IsKeyboard(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_TEXTEDITING;
}
bool IsMouse(Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL;
}

}  // namespace

std::unique_ptr<DevOverlay> DevOverlay::Create(Window& window, Renderer& renderer, std::string& error) {
    if (window.openGLES()) {
        error = "the developer overlay needs desktop OpenGL; this window has OpenGL ES";
        return nullptr;
    }
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    // CreateContext can leave an already current context in place, so ours is made current by hand
    // before GetIO is used.
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing is written into the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The drawing back end starts only if the SDL one did, so a failure has at most the SDL back
    // end to shut down, and that must happen while our context still exists.
    const bool sdl = ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    const bool gl = sdl && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!gl) {
        if (sdl) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
        error = "the developer overlay could not start its drawing";
        return nullptr;
    }
    // StyleColorsDark writes the whole palette, so the background's alpha has to be set after it.
    ImGui::StyleColorsDark();
    // The game stays visible behind the panels.
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 0.82f;
    ImGui::SetCurrentContext(previous);
    std::unique_ptr<DevOverlay> overlay(new DevOverlay(window.sdlWindow(), renderer, context));
    renderer.AddOverlay(overlay.get());
    return overlay;
}

DevOverlay::DevOverlay(SDL_Window* window, Renderer& renderer, ImGuiContext* context)
    : window_(window), renderer_(renderer), context_(context) {}

DevOverlay::~DevOverlay() {
    renderer_.RemoveOverlay(this);
    const ContextScope scope(context_);
    // The back ends stop in the reverse of their start, before the context that holds their state
    // is destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

bool DevOverlay::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F1) {
        // A held F1 sends repeated presses; they are taken but do not toggle, or the overlay would
        // flicker.
        if (!event.key.repeat) visible_ = !visible_;
        return true;
    }
    if (event.type == SDL_KEYUP && event.key.keysym.scancode == SDL_SCANCODE_F1) return true;
    if (!visible_) return false;
    const ContextScope scope(context_);
    // The capture flags date from the last NewFrame. A deferred release still gives false here, so
    // the game gets it at once and only the widgets wait.
    const bool captured = Captures(event);
    if (!DeferRelease(event)) ImGui_ImplSDL2_ProcessEvent(&event);
    return captured;
}

bool DevOverlay::DeferRelease(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const int scancode = int(event.key.keysym.scancode);
    if (scancode < 0 || std::size_t(scancode) >= kScancodes) return false;
    if (event.type == SDL_KEYDOWN) {
        pressedSinceFrame_.set(std::size_t(scancode));
        return false;
    }
    // A release is not held back when an earlier frame already saw its press, nor when all 16
    // places are taken.
    if (!pressedSinceFrame_.test(std::size_t(scancode)) || deferredCount_ == kMaxDeferred) return false;
    deferred_[deferredCount_++] = scancode;
    return true;
}

// For a key tapped before frame N, the press is fed at once, frame N sees the key held, and the
// release goes in here after Render, so frame N+1 sees it up.
void DevOverlay::FeedDeferred() {
    pressedSinceFrame_.reset();
    for (std::size_t i = 0; i < deferredCount_; ++i) {
        SDL_Event release{};
        release.type = SDL_KEYUP;
        release.key.state = SDL_RELEASED;
        release.key.keysym.scancode = SDL_Scancode(deferred_[i]);
        release.key.keysym.sym = SDL_GetKeyFromScancode(release.key.keysym.scancode);
        ImGui_ImplSDL2_ProcessEvent(&release);
    }
    deferredCount_ = 0;
}

bool DevOverlay::Captures(const SDL_Event& event) const {
    if (event.type == SDL_KEYUP || event.type == SDL_MOUSEBUTTONUP) return false;
    const ImGuiIO& io = ImGui::GetIO();
    if (IsKeyboard(event.type)) return io.WantCaptureKeyboard || io.WantTextInput;
    return IsMouse(event.type) && io.WantCaptureMouse;
}

void DevOverlay::Select(Component& component) {
    tree_.Select(component.attached() ? &component.gameObject() : nullptr);
    // Inspect also records the component's object as the shown one, so the next Draw finds it
    // equal to the tree's selection and keeps this component.
    inspector_.Inspect(&component);
}

void DevOverlay::OnLateUpdate(Engine& engine) {
    plots_.Sample(Time::time());
    built_ = false;
    if (!visible_) return;
    const ContextScope scope(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The SDL back end's NewFrame can write a pointer position of its own, so ours goes in after
    // it and before ImGui::NewFrame reads it.
    UseWindowPointer();
    ImGui::NewFrame();
    tree_.Draw(engine.scene());
    inspector_.Draw(tree_.selected(), plots_);
    plotPanel_.Draw(plots_, Time::time());
    ImGui::Render();
    // This frame saw the presses: the releases that waited for it follow.
    FeedDeferred();
    built_ = true;
}

void DevOverlay::UseWindowPointer() {
    if (SDL_GetMouseFocus() != window_) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    ImGui::GetIO().MousePos = ImVec2(float(x), float(y));
}

void DevOverlay::OnSceneUnloading(Engine&, Scene&) {
    // The scene's objects are about to go, so both panels drop their pointers to them. The plots
    // stay until OnSceneLoaded rebinds them.
    tree_.Select(nullptr);
    inspector_.Inspect(nullptr);
}

void DevOverlay::OnSceneLoaded(Engine&, Scene& scene) { plots_.Rebind(scene); }

void DevOverlay::DrawOverlay(int, int) {
    if (!built_ || !visible_) return;
    const ContextScope scope(context_);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace platform
