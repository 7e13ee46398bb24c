/* The yardstick for the game's frame, start-up and memory figures: an SDL window with an OpenGL
   context like the game's, cleared and swapped every frame at 60 per second (as fast as it can
   with --unpaced). Built by scripts/bench.sh. Runs until its window is closed or it is terminated. */
#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_opengl.h>
#include <signal.h>
#include <string.h>
#include <time.h>

static volatile sig_atomic_t stopRequested = 0;
static void requestStop(int signal) { (void)signal; stopRequested = 1; }

int main(int argc, char** argv) {
    const int paced = !(argc > 1 && strcmp(argv[1], "--unpaced") == 0);
    signal(SIGTERM, requestStop);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("BARE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(1);
    SDL_ShowCursor(SDL_DISABLE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    /* The same deadline pacing as the game: absolute ticks, a late frame shortens the next wait,
       a stall of a quarter second starts afresh. */
    const long long period = 1000000000LL / 60;
    long long next = 0;
    while (!stopRequested) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) stopRequested = 1;
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (!paced) continue;
        struct timespec clock;
        clock_gettime(CLOCK_MONOTONIC, &clock);
        const long long now = clock.tv_sec * 1000000000LL + clock.tv_nsec;
        next = next == 0 || now - next > 250000000LL ? now + period : next + period;
        const struct timespec until = {(time_t)(next / 1000000000LL), (long)(next % 1000000000LL)};
        if (next > now) clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
