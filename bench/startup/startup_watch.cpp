// Starts a program and prints, in ms, how long it took until its first top-level window was
// mapped on the X server named by DISPLAY, then ends the program. The time runs from just
// before the exec to the map as the server reports it, so it holds the program's loading, its
// start-up up to the show and the requests reaching the server, and nothing of this watcher's
// own start. Used by startup.sh; prints "timeout" after 30 s without a map.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int main(int argc, char* argv[]) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn)) {
        fprintf(stderr, "no X server at DISPLAY\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(conn, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t* error = xcb_request_check(conn, cookie);
    if (error) {
        fprintf(stderr, "cannot watch the root window\n");
        free(error);
        return 2;
    }

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execv(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0) return 2;

    double mapped = -1.0;
    const int fd = xcb_get_file_descriptor(conn);
    while (mapped < 0.0 && nowMs() - start < 30000.0) {
        xcb_generic_event_t* event;
        while ((event = xcb_poll_for_event(conn)) != nullptr) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && mapped < 0.0) mapped = nowMs();
            free(event);
        }
        if (mapped >= 0.0) break;
        if (waitpid(child, nullptr, WNOHANG) == child) break; /* ended without a window */
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval wait{0, 20000};
        select(fd + 1, &fds, nullptr, nullptr, &wait);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(conn);
    if (mapped < 0.0) {
        printf("timeout\n");
        return 1;
    }
    printf("%.3f\n", mapped - start);
    return 0;
}
