/*
 * Computes a picture's starting place in the viewport and leaves a bar's Max unset where no bar is
 * needed.
 */
#include "sidewindows/ExhibitPlacement.h"

namespace quillor::sidewindows {

ExhibitPlacement placeExhibit(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight, int largeChange)
{
    ExhibitPlacement p;
    p.left = (viewWidth - pictureWidth) / 2;
    p.top = (viewHeight - pictureHeight) / 2;
    if (pictureHeight > viewHeight) p.top += 1000;
    // View height 6375 and picture height 7000: top is -312 + 1000 = 688, and Max is 7688 - 360 -
    // 1 = 7327.
    if (p.top + pictureHeight > viewHeight) p.verticalMax = pictureHeight + p.top - largeChange - 1;
    if (pictureWidth > viewWidth) p.horizontalMax = pictureWidth + p.left - largeChange - 1;
    return p;
}

} // namespace quillor::sidewindows
