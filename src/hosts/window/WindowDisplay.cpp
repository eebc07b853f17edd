/*
 * Draws the program's screen into an SDL window by way of one or two textures. The constructor
 * makes the window, the X11 watch and the renderer in that order and shows the window last; a
 * failed step throws HostUnavailable. Show turns the screen into RGB bytes, loads them into the
 * frame texture and hands over to Repaint, which draws from that texture and so can run again
 * without the screen. The enlarged texture is kept between repaints and made anew when its size
 * changes.
 */
#include "hosts/window/WindowDisplay.h"

#include <cstdio>

#include "console/Screen.h"

namespace cantoplex {
namespace {

constexpr int FallbackRefreshHz = 60;

[[noreturn]] void Fail(const std::string& what) { throw HostUnavailable{what + ": " + SDL_GetError()}; }

}  // namespace

// The byte buffer takes three bytes a pixel, 640 x 350 x 3 = 672,000, and serves every frame. The
// colours are kept by reference, so they must outlive the display.
WindowDisplay::WindowDisplay(bool pixelExact, bool verbose, const EgaColours& colours)
    : pixelExact_(pixelExact),
      colours_(colours),
      video_(SDL_INIT_VIDEO),
      rgb_(static_cast<std::size_t>(Screen::Width) * Screen::Height * 3) {
  if (!video_.Started()) throw HostUnavailable{"no display: " + video_.Failure()};
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  const WindowSize size = InitialWindowSize(usable.w, usable.h, pixelExact_);
  window_ = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) Fail("cannot open the window");
  x11_ = std::make_unique<X11WindowWatch>(window_);
  CreateRenderer(verbose);
  // Shown once it is what it will be, so that the window manager has the
  // minimum from the start.
  AskForMinimumSize();
  SDL_ShowWindow(window_);
  SDL_StartTextInput();
}

// Textures go before the renderer that made them, and the renderer before its window. The X11
// watch must live until it has been asked whether the window went from outside; video_, a member,
// ends after this body.
WindowDisplay::~WindowDisplay() {
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (x11_ && x11_->DestroyedFromOutside()) video_.Abandon();
  x11_.reset();
}

void WindowDisplay::CreateRenderer(bool verbose) {
  // No vsync: presenting must never hold up the program's steps; the host
  // itself sends at most one frame per refresh.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // Software drawing is the fallback where no accelerated renderer that can draw into textures is
  // to be had.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) Fail("no renderer for the window");
  frame_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, Screen::Width, Screen::Height);
  if (!frame_) Fail("no texture for the picture");
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  canEnlarge_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  if (verbose) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::fprintf(stderr, "cantoplex: video: %s, renderer %s, %dx%d pixels, refresh every %.1f ms\n",
                 SDL_GetCurrentVideoDriver(), info.name, width, height,
                 std::chrono::duration<double, std::milli>(RefreshInterval()).count());
  }
}

// The window is never smaller than the picture at scale 1, so that every
// pixel of it shows: 640x350 pixel-exact, 640x480 in the 4:3 shape. It is
// asked for once the renderer is there: a renderer may make the window
// anew, and the new one would not carry the minimum to the window manager.
void WindowDisplay::AskForMinimumSize() {
  const WindowSize least = SmallestWindowSize(pixelExact_);
  SDL_SetWindowMinimumSize(window_, least.width, least.height);
}

void WindowDisplay::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

SDL_Texture* WindowDisplay::EnlargedTexture(int width, int height) {
  // The cached texture serves as long as the size stays the same. A failed creation leaves
  // enlarged_ null, so the next call tries again even at the same size, and Repaint meanwhile
  // draws the frame directly.
  if (enlarged_ && width == enlargedWidth_ && height == enlargedHeight_) return enlarged_;
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
  enlargedWidth_ = width;
  enlargedHeight_ = height;
  if (enlarged_) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  return enlarged_;
}

void WindowDisplay::Show(const Screen& screen) {
  screen.RenderRgb(rgb_.data(), colours_);
  // The last argument is the length of a row in bytes: 640 x 3 = 1920.
  SDL_UpdateTexture(frame_, nullptr, rgb_.data(), Screen::Width * 3);
  Repaint();
}

void WindowDisplay::Repaint() {
  int outputWidth = 0;
  int outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return;
  const WindowLayout layout = LayoutFor(outputWidth, outputHeight, pixelExact_);
  const SDL_Rect place{layout.picture.x, layout.picture.y, layout.picture.width, layout.picture.height};
  SDL_Texture* source = frame_;
  const int width = Screen::Width * layout.scaleX;
  const int height = Screen::Height * layout.scaleY;
  // With scales of 2 and 3 the whole-number picture is 1280x1050. A place of 1280x960 differs in
  // height and needs the smooth stage; a place of exactly 1280x1050 takes the frame in one
  // nearest-pixel copy.
  const bool smooth = width != place.w || height != place.h;
  if (smooth && canEnlarge_) {
    if (SDL_Texture* enlarged = EnlargedTexture(width, height)) {
      SDL_SetRenderTarget(renderer_, enlarged);
      SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
      source = enlarged;
    }
  }
  // Null makes the window the target again after the enlarging step; the clear then blackens
  // whatever the picture leaves free.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, source, nullptr, &place);
  SDL_RenderPresent(renderer_);
}

void WindowDisplay::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::chrono::nanoseconds WindowDisplay::RefreshInterval() const {
  SDL_DisplayMode mode{};
  int refreshHz = FallbackRefreshHz;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) refreshHz = mode.refresh_rate;
  // Whole-number division: 60 Hz gives 16,666,666 ns. SDL reports an unknown rate as 0, which the
  // check above keeps out of the divisor.
  return std::chrono::nanoseconds(1'000'000'000 / refreshHz);
}

}  // namespace cantoplex
