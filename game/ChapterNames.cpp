// The chapters' names: what each chapter of the thesis argues, in the order they are written.
#include "game/ChapterNames.h"
#include <iterator>
#include "ui/Layout.h"

namespace {

// TRANSLATORS: the chapters' names, shown in the selection after the chapter's number.
constexpr const char* kNames[] = {
    N_("一条路线"),   N_("路线的方向"), N_("两个民族"),   N_("几个目标"),   N_("迁徙的起点"),
    N_("两次出发"),   N_("一场饥荒"),   N_("自己的增减"), N_("岚城"),       N_("同住一城"),
    N_("越住越多"),   N_("两族同行"),   N_("分而复合"),   N_("一族两名"),   N_("避开饥荒"),
    N_("两个源头"),   N_("外族的一边"), N_("两场饥荒"),   N_("全部到齐"),   N_("答辩"),
};
static_assert(std::size(kNames) == layout::kChapterCount, "one name for each chapter the game ships");

}  // namespace

tText chapterName(int n, const tCatalogue& words) {
    if (n < 1 || n > static_cast<int>(std::size(kNames))) return {};
    return words.tr(kNames[n - 1]);
}
