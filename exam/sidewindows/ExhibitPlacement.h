#pragma once
// Where the exhibit window puts a picture in its fixed viewport, and the
// scroll bars it needs (all in twips, held in int so that large pictures
// never wrap).
#include <optional>

namespace quillor::sidewindows {

struct ExhibitPlacement {
    int left = 0;
    int top = 0;
    std::optional<int> verticalMax;     // the vertical bar is shown with this Max
    std::optional<int> horizontalMax;
};

// A picture that fits is centred; a wider one starts centred (both sides cut
// equally); a taller one starts 1000 twips lower than centred. A bar's Max is
// the picture's far edge less the bar's large change and one.
ExhibitPlacement placeExhibit(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight, int largeChange = 360);

// The picture's place once a bar has moved.
inline int exhibitLeftAt(int value) { return -value; }
inline int exhibitTopAt(int value) { return 220 - value; }

} // namespace quillor::sidewindows
