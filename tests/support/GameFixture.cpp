// Test scaffolding for the game screens: the recorder and assets, a scratch folder, a chapter builder.
#include "tests/support/GameFixture.h"

#include <unistd.h>

#include <cstdlib>
#include "model/tLevelLoader.h"

namespace {

// One row per picture: the pointer to member says which tImages slot to fill, so the constructor
// below can fill them all in one loop. A new picture needs a row here.
struct ArtImage {
    tImageRef tImages::*field;
    const char* name;
    int width, height;  // used when the art is not in the tree
};

// The art's sizes, so hit tests and layout match the real game.
const ArtImage kImages[] = {
    {&tImages::arrow, "arrow", 64, 32},     {&tImages::cross, "cross", 15, 15},
    {&tImages::vesk, "vesk", 128, 128},     {&tImages::moru, "moru", 128, 128},
    {&tImages::grid, "grid", 32, 32},       {&tImages::submit, "submit", 64, 22},
    {&tImages::end, "end", 80, 24},         {&tImages::cont, "continue", 80, 24},
    {&tImages::retry, "retry", 80, 24},     {&tImages::exit, "exit", 80, 24},
    {&tImages::begin, "begin", 80, 24},     {&tImages::bg, "bg", 640, 151},
    {&tImages::bg1, "bg1", 640, 336},       {&tImages::titletext, "titletext", 316, 84},
    {&tImages::sys, "sys", 32, 32},         {&tImages::both, "both", 32, 32},
    {&tImages::our, "our", 32, 32},         {&tImages::other, "other", 32, 32},
    {&tImages::undo, "undo", 64, 22},       {&tImages::cursor, "cursor", 16, 16},
    {&tImages::logo1, "logo1", 200, 200},   {&tImages::logotext, "logotext", 220, 110},
    {&tImages::ing, "ing", 180, 180},       {&tImages::claim, "claim", 488, 110},
    {&tImages::ingtext, "ingtext", 560, 100},
    {&tImages::redo, "redo", 64, 22},       {&tImages::epilogue, "epilogue", 80, 24},
};

}  // namespace

// Each picture is loaded only to learn its size. The image the game gets is a fresh one made from
// that size.
SharedScope::SharedScope() {
    for (const auto& data : kImages) {
        // Set anew for every row and before loadImage, so that a missing picture falls back to its
        // own size and not to that of the row before.
        rec.defaultImageWidth = data.width;
        rec.defaultImageHeight = data.height;
        const std::string location = std::string("gfx/") + data.name + ".png";
        tImageRef loaded = rec.loadImage(std::string(VELDRANE_SOURCE_DIR) + "/" + location, IMAGE_DEFAULT);
        // Named by the relative path, because the tests compare recorded lines such as "image
        // gfx/cross.png 300 100", which must not contain the source folder.
        assets.images.*data.field = tRecorder::makeImage(location, loaded->width, loaded->height);
    }
    rec.midHandle(assets.images.cross);
    // The handle sits on the left edge at half height (32 / 2 = 16), so a route's arrow turns and
    // stretches from the point where it is drawn.
    rec.setHandle(assets.images.arrow, 0.0f, static_cast<float>(assets.images.arrow->height / 2));
    assets.images.arrowImageWidth = assets.images.arrow->width;
    assets.font = makeTestFont(12.0f, 16);
    rec.setFont(assets.font);
    // Drops what the setup itself recorded.
    rec.clear();
}

ScratchFolder::ScratchFolder() {
    // In memory where the machine has it: the game syncs every file it keeps to disk, and tests
    // that keep thousands of plans would wait on the disk rather than test anything.
    std::string pattern = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/veldrane-game-XXXXXX" : "/tmp/veldrane-game-XXXXXX";
    // mkdtemp writes the folder's final name over the X's, so it needs the string's own writable
    // buffer.
    base = mkdtemp(pattern.data());
    root = base / "game";
    xdg = base / "xdg";
    // Creates root only; xdg is just a path at this point.
    std::filesystem::create_directories(root);
}

tPlayerFolders ScratchFolder::folders() const { return {{root.string(), (xdg / "veldrane").string()}}; }

// The error_code overloads keep a failed cleanup from throwing out of the destructor. Permissions
// come first, since a root left read-only by a test could not be emptied.
ScratchFolder::~ScratchFolder() {
    std::error_code error;
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(base, error);
}

// The order of data.cities fixes the city numbers, which famines count from 1: city 2 is
// cities[1].
tLevelRef makeLevel(const ChapterData& data) {
    auto level = std::make_shared<tLevel>();
    for (const auto& c : data.cities) {
        auto city = std::make_shared<tCity>();
        city->name = c.name;
        city->x = c.x;
        city->y = c.y;
        // Populations are in millions: 1.0 and 0.5 in twoCities() add up to the 1,500,000 shown in
        // the panel.
        city->present = std::make_shared<tPopulation>(tPopulation{c.a, c.b});
        level->cities.push_back(city);
    }
    for (const auto& [person, text] : data.intro) level->intro->addWord(person, text);
    for (const auto& [person, text] : data.outro) level->outro->addWord(person, text);
    level->arrowBOTH = data.both;
    level->arrowOUR = data.our;
    level->arrowOTHER = data.other;
    return level;
}

void ensureLoader() {
    static bool done = false;
    if (done) return;
    registerLoaderScript();
    done = true;
}

// The folders and the scope must exist before the game, which is handed both. rec and in are plain
// pointers into the scope, which keeps ownership.
void GameTest::SetUp() {
    scratch = std::make_unique<ScratchFolder>();
    scope = std::make_unique<SharedScope>();
    rec = &scope->rec;
    in = &scope->in;
    game = std::make_unique<tGame>(scope->assets, scope->music, scratch->folders());
    game->chapterFolder = (std::filesystem::path(VELDRANE_SOURCE_DIR) / "level").string();
    game->init();
}

// Reverse order of SetUp, so the game goes while its assets, music and folders still exist. rec
// and in dangle afterwards.
void GameTest::TearDown() {
    game.reset();
    scope.reset();
    scratch.reset();
}

// Only scripts the input; the game sees the new position at the next frame().
void GameTest::pointer(float x, float y) {
    in->setPointer(x, y);
}

ChapterData GameTest::twoCities() {
    ChapterData data;
    data.cities = {{u"甲城", 300, 100, 1.0f, 0.25f}, {u"乙城", 500, 200, 0.5f, 0.5f}};
    data.intro = {{1, u"你好"}, {2, u"好"}};
    data.outro = {{2, u"完"}};
    return data;
}

// Leaves the game in the opening conversation; call toNormal() next to reach planning.
void GameTest::startChapter(const ChapterData& data, int chapter) {
    game->levelSelector.currentLevel = chapter;
    game->startLevel(makeLevel(data));
    game->level->id = chapter;
}

void GameTest::startFixtureChapter() {
    ensureLoader();
    const tLevelRef level =
        loadLevel((std::filesystem::path(VELDRANE_SOURCE_DIR) / "tests/game/fixtures/chapter.lua").string()).level;
    // A failed ASSERT returns from this helper only, so the calling test carries on with no
    // chapter started.
    ASSERT_TRUE(level);
    game->levelSelector.currentLevel = 1;
    game->startLevel(level);
    game->level->id = 1;
}

// Must start from INTRO. Each key press gets its own frame because one update moves on by one
// state.
void GameTest::toNormal() {
    in->pressKey(KEY_ESCAPE);
    frame();  // INTRO -> BRIEFPANEL
    in->pressKey(KEY_ESCAPE);
    frame();  // BRIEFPANEL -> NORMAL
    ASSERT_EQ(game->state, tGame::NORMAL);
}

// Edits name cities by number, so both must belong to the level being played.
tEditResult createArrow(tGame& game, const tCityRef& from, const tCityRef& toward, tRouteType type) {
    return game.edit(PlanAction{.kind = PlanAction::CREATE,
                                .from = game.level->numberOf(from),
                                .toward = game.level->numberOf(toward),
                                .arrowType = type});
}

namespace {

tEditResult routeEdit(tGame& game, PlanAction::Kind kind, const tArrowRef& route) {
    return game.edit(PlanAction{.kind = kind, .route = game.bench.numberOf(route)});
}

}  // namespace

// Closes the route at the time cursor: opened at 0 and closed after setTime(0.5), its end mark
// stands at 207 + 0.5 * 395 = 404.5.
tEditResult closeArrow(tGame& game, const tArrowRef& route) { return routeEdit(game, PlanAction::CLOSE, route); }
tEditResult removeArrow(tGame& game, const tArrowRef& route) { return routeEdit(game, PlanAction::REMOVE, route); }
tEditResult openArrow(tGame& game, const tArrowRef& route) { return routeEdit(game, PlanAction::OPEN, route); }
tEditResult undoEvent(tGame& game) { return game.edit(PlanAction{.kind = PlanAction::UNDO}); }
tEditResult redoEvent(tGame& game) { return game.edit(PlanAction{.kind = PlanAction::REDO}); }
// t runs from 0, the present, to 1, the far end of the past. The edit's result is dropped.
void setTime(tGame& game, float t) { game.edit(PlanAction{.kind = PlanAction::TIME, .time = t}); }
// Updates the hover directly, without running a frame.
void checkMouse(tGame& game, int x, int y) {
    game.planning.trackPointer(x, y, game.level.get(), game.sim.openRoutes(), game.state == tGame::NORMAL);
}
