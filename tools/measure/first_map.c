/* Times a program's start as the player sees it: from launch to the first
 * window the X server maps, watched from outside, so any program (the game of
 * any build, a bare window) is measured the same way. It then lets the
 * program run on, reads its peak memory and closes the window as a window
 * manager would, so the program ends as it does for a player.
 *
 * Usage: first-map MS COMMAND [ARG ...]
 * Prints one line: "mapped MAP_MS cpu CPU_MS hwm KB" (MAP_MS with fractions),
 * where the memory is VmHWM read MS milliseconds after the start and CPU_MS
 * the user and system time of the whole run. Exit status 1 when the program
 * ended or no window was mapped within 120 seconds. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long PeakKb(pid_t pid) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    long kb = -1;
    if (!status) return kb;
    while (fgets(line, sizeof line, status))
        if (sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    fclose(status);
    return kb;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: first-map MS COMMAND [ARG ...]\n");
        return 2;
    }
    const double settle = atof(argv[1]);
    /* A virtual server just started may not take connections yet. */
    Display* display = XOpenDisplay(NULL);
    for (int tries = 0; !display && tries < 50; ++tries) {
        usleep(100000);
        display = XOpenDisplay(NULL);
    }
    if (!display) {
        fprintf(stderr, "first-map: no X display (is DISPLAY set?)\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double mapped = -1;
    Window window = None;
    struct pollfd watch = {ConnectionNumber(display), POLLIN, 0};
    while (mapped < 0 && Now() - start < 120000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && mapped < 0) {
                mapped = Now() - start;
                window = event.xmap.window;
            }
        }
        if (mapped < 0 && waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "first-map: %s ended before it showed a window\n", argv[2]);
            return 1;
        }
        if (mapped < 0) poll(&watch, 1, 5);
    }
    long kb = -1;
    if (mapped >= 0) {
        const double left = settle - (Now() - start);
        if (left > 0) usleep((useconds_t)(left * 1000));
        kb = PeakKb(pid);
    }
    if (window != None) {
        XEvent close;
        memset(&close, 0, sizeof close);
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &close);
        XFlush(display);
    }
    int status = 0;
    struct rusage usage;
    pid_t ended = 0;
    for (int waited = 0; waited < 500 && (ended = wait4(pid, &status, WNOHANG, &usage)) == 0; ++waited)
        usleep(10000);
    if (ended != pid) {
        fprintf(stderr, "first-map: %s did not close its window; ended it\n", argv[2]);
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    const double cpu = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
                       usage.ru_stime.tv_usec / 1e3;
    if (mapped < 0) {
        fprintf(stderr, "first-map: %s mapped no window in 120 s\n", argv[2]);
        return 1;
    }
    printf("mapped %.2f cpu %.1f hwm %ld\n", mapped, cpu, kb);
    return 0;
}
