#pragma once
// A small notice under the grown-ups' corner while the data folder takes no saves: progress is
// not being kept, and where it would be. The game plays on either way; the grown-up can fix the
// folder, and the next save then keeps everything the child earned meanwhile.
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

namespace aj {

class DataFolderNotice : public Component {
public:
    Held<GameObject> notice;  ///< shown only while saves fail
    Held<Text> where;         ///< names the folder

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("notice", &Self::notice).field("where", &Self::where);
    }

    void onEnable() override { show(); }
    /// A save made while the corner is open (a volume step) may fail or work again.
    void update() override { show(); }

private:
    void show();
};

}  // namespace aj
