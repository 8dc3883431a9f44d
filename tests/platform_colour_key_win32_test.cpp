// The colour key and the screen capture through the Win32 calls, on a
// display (Wine's, over a private X server in the test script).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/colour_key.h"
#include "platform/screen_capture.h"

namespace pingwick::platform {
namespace {

// Splits the client area at its integer midpoints. An 80 x 60 window gets mx = 40 and my = 30, and
// since FillRect leaves out the right and bottom edges, the quarters share those coordinates
// without overlapping. BeginPaint also validates the update region; without it WM_PAINT would keep
// coming and the inner loop of pump would not run dry.
LRESULT CALLBACK paint_quarters(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        const int mx = client.right / 2, my = client.bottom / 2;
        const RECT quarters[4] = {{0, 0, mx, my},
                                  {mx, 0, client.right, my},
                                  {0, my, mx, client.bottom},
                                  {mx, my, client.right, client.bottom}};
        const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(250, 200, 10)};
        for (int i = 0; i < 4; ++i) {
            HBRUSH brush = CreateSolidBrush(colours[i]);
            FillRect(dc, &quarters[i], brush);
            DeleteObject(brush);
        }
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

// A top-level pop-up window with a known title, painted in four quarters.
class TestWindow {
public:
    // WS_POPUP without border or caption makes the client area fill the whole window, so a client
    // point plus (x, y) is its screen point. Topmost keeps ordinary windows from covering the
    // pixels to be captured.
    TestWindow(const wchar_t* title, int x, int y, int w, int h) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = paint_quarters;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PingwickTestWindow";
        RegisterClassW(&wc); // fails harmlessly when already registered
        window_ = CreateWindowExW(WS_EX_TOPMOST, L"PingwickTestWindow", title, WS_POPUP | WS_VISIBLE, x, y, w, h,
                                  nullptr, nullptr, wc.hInstance, nullptr);
        if (window_ != nullptr) {
            // Sends WM_PAINT straight to the window procedure; the pumping afterwards leaves the
            // display time to show the result.
            UpdateWindow(window_);
            pump(400);
        }
    }
    ~TestWindow() {
        if (window_ != nullptr) DestroyWindow(window_);
    }
    HWND handle() const { return window_; }

    // Handles the messages of this thread's windows for about ms milliseconds, emptying the queue
    // between short sleeps.
    static void pump(int ms) {
        const DWORD until = GetTickCount() + static_cast<DWORD>(ms);
        while (GetTickCount() < until) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Sleep(10);
        }
    }

private:
    HWND window_ = nullptr;
};

// Wine without a display has no screen to show or read windows on.
bool have_display() { return GetSystemMetrics(SM_CXSCREEN) > 0 && GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) > 0; }

TEST(ColourKeyWin32, FindsTheWindowByTitleAndKeysItOnMagenta) {
    if (!have_display()) GTEST_SKIP() << "no display";
    // The title ends in one UTF-16 unit here and in the two UTF-8 bytes C3 A9 in the call below,
    // so a match needs the encodings converted.
    TestWindow window(L"Pingwick pop-up 41 \u00e9", 50, 50, 120, 80);
    ASSERT_NE(window.handle(), nullptr);
    EXPECT_FALSE(apply_color_key("Pingwick pop-up 4")); // the whole title, not a prefix
    ASSERT_TRUE(apply_color_key("Pingwick pop-up 41 \xc3\xa9"));
    EXPECT_NE(GetWindowLongPtrW(window.handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window.handle(), &key, &alpha, &flags));
    EXPECT_EQ(key, 0x00FF00FFu); // the alpha given with the key alone is not kept
    EXPECT_NE(flags & LWA_COLORKEY, 0u);
}

TEST(ColourKeyWin32, MissingWindowIsNotKeyed) { EXPECT_FALSE(apply_color_key("Pingwick pop-up that is not open")); }

TEST(ScreenCaptureWin32, ReadsAPaintedAreaRowsFromTheTopAsRedGreenBlue) {
    if (!have_display()) GTEST_SKIP() << "no display";
    TestWindow window(L"Pingwick capture pattern", 200, 150, 80, 60);
    ASSERT_NE(window.handle(), nullptr);
    const auto capture = capture_screen_area(200, 150, 80, 60);
    ASSERT_TRUE(capture);
    ASSERT_EQ(capture->width, 80u);
    ASSERT_EQ(capture->height, 60u);
    ASSERT_EQ(capture->pixels.size(), 80u * 60u);
    // Rows are 80 pixels long with no padding: (70, 50) is index 50 * 80 + 70 = 4070.
    auto at = [&](int x, int y) {
        return capture->pixels[static_cast<std::size_t>(y) * 80 + static_cast<std::size_t>(x)];
    };
    auto rgba = [](unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16 | 0xFF000000u; };
    // The points lie well inside their quarters. Rows read from the bottom would swap red with
    // blue here.
    EXPECT_EQ(at(10, 10), rgba(255, 0, 0));
    EXPECT_EQ(at(70, 10), rgba(0, 255, 0));
    EXPECT_EQ(at(10, 50), rgba(0, 0, 255));
    // Three different channel values expose a swapped order: the expected value is 0xFF0AC8FA.
    EXPECT_EQ(at(70, 50), rgba(250, 200, 10));
}

TEST(ScreenCaptureWin32, EmptyOrHugeAreaGivesNone) {
    EXPECT_FALSE(capture_screen_area(0, 0, 0, 10));
    EXPECT_FALSE(capture_screen_area(0, 0, 10, -5));
    // 2^20 squared is 2^40 pixels, whose low 32 bits are all zero, so a size check in 32-bit
    // arithmetic would miss it.
    EXPECT_FALSE(capture_screen_area(0, 0, 1 << 20, 1 << 20));
}

} // namespace
} // namespace pingwick::platform
