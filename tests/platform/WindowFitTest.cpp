// The desktop window's default size on screens of every size.
#ifdef SL_BACKEND_glfw
#include <gtest/gtest.h>

#include "platform/backends/glfw/GlfwWindow.h"

namespace sl::test {

TEST(WindowFit, TheDefaultWindowKeepsItsShapeAndLeavesRoomForItsFrame) {
    struct Case {
        int workWidth, workHeight;
        int width, height;
    };
    const Case cases[] = {
        {1920, 1080, 540, 960},  // room enough: the default
        {1366, 728, 369, 655},   // a small laptop: 0.9 of the work area's height
        {1280, 984, 498, 886},  {500, 1000, 450, 800},  // narrow: 0.9 of its width
        {10, 10, 16, 16},                               // never below the smallest window
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        GlfwWindow::fitWorkArea(c.workWidth, c.workHeight, w, h);
        EXPECT_EQ(w, c.width) << c.workWidth << "x" << c.workHeight;
        EXPECT_EQ(h, c.height) << c.workWidth << "x" << c.workHeight;
    }
}

}  // namespace sl::test
#endif
