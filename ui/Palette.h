// The colours the game draws, named by what they mean: one table of roles, one instance per preset.
// Screens, widgets, the asset tools (which read the presets from ui/Palette.cpp) and the browser
// page take every colour from here, so a people looks the same wherever it is drawn.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

struct tColor {
    int r, g, b;
    bool operator==(const tColor&) const = default;
};

// How legible a role must be against what lies under it, in normal vision and under the colour
// vision deficiencies the game is checked for: TEXT 4.5:1, MARK 3:1, FAINT 1.5:1; DECOR (frames,
// plates, highlights that repeat what something else says) has no floor of its own.
enum class tLegibility { TEXT, MARK, FAINT, DECOR };

// Every role, once: X(name, legibility). The struct, the names and the checks all come from this.
#define VELDRANE_PALETTE_ROLES(X)                                                                            \
    X(summer, TEXT)       /* 夏族: squares, routes, their plot line, rows, legend and button stripe */       \
    X(outfolk, TEXT)      /* 外族: the same for the other people */                                           \
    X(bothPeoples, MARK)  /* routes that carry both peoples */                                             \
    X(hintGhost, FAINT)   /* the hint's routes of a winning plan, neither people's colour */              \
    X(targetMet, TEXT)    /* a target, a count or a chapter that is met */                                \
    X(famine, TEXT)       /* famines on the map and the bar, a city's name while one strikes it */        \
    X(timeCursor, TEXT)   /* the time cursor, the span it covers and its readout */                       \
    X(routeOpens, MARK)   /* a route's opening flag on the time bar */                                    \
    X(routeCloses, MARK)  /* a route's closing flag on the time bar */                                    \
    X(hint, TEXT)         /* the hint line, hint notes and the hint steps counted in the selection */     \
    X(text, TEXT)         /* ordinary text and white marks */                                             \
    X(accent, TEXT)       /* the chosen entry of a menu, the splash's words */                            \
    X(speaker, TEXT)      /* the last chapter's single speaker */                                         \
    X(selection, MARK)    /* the pinned city's brackets, a grabbed route still on its line */            \
    X(warning, TEXT)      /* a grabbed route pulled off (released, it goes), the muted sign */            \
    X(hover, DECOR)       /* the plate behind the city under the pointer */                              \
    X(frame, DECOR)       /* panel lines and frames */                                                    \
    X(plate, DECOR)       /* solid backing under text and panels */                                       \
    X(backdrop, DECOR)    /* the tint of the pictures behind every screen */

struct tPalette {
#define VELDRANE_PALETTE_FIELD(name, legibility) tColor name;
    VELDRANE_PALETTE_ROLES(VELDRANE_PALETTE_FIELD)
#undef VELDRANE_PALETTE_FIELD
};

struct tPaletteRole {
    std::string_view name;
    tLegibility legibility;
    tColor tPalette::*member;
};

inline constexpr tPaletteRole kPaletteRoles[] = {
#define VELDRANE_PALETTE_ROLE(name, legibility) {#name, tLegibility::legibility, &tPalette::name},
    VELDRANE_PALETTE_ROLES(VELDRANE_PALETTE_ROLE)
#undef VELDRANE_PALETTE_ROLE
};

// The presets a player can choose. A new one is one more enumerator and one more row of
// kPalettes in Palette.cpp.
enum class tPaletteId { STANDARD, HIGH_CONTRAST, TRITAN, COUNT };
inline constexpr std::size_t kPaletteCount = static_cast<std::size_t>(tPaletteId::COUNT);

// The tint that draws an image as it was made: its colours came from this table when the asset
// tools drew it.
inline constexpr tColor kImageAsMade{255, 255, 255};

const tPalette& paletteOf(tPaletteId id);
// The preset's name as settings and the tools write it ("standard").
std::string_view paletteName(tPaletteId id);
