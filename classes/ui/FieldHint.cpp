/*
 * Shows a hint at full alpha and fades it later, first killing its older tweens so they cannot dim
 * the new text.
 */
#include "classes/ui/FieldHint.h"

#include "platform/TextField.h"
#include "platform/Tween.h"

namespace FieldHint {

void flash(TextField *hint, const QString &text)
{
    if (!hint)
        return;
    hint->setText(text);
    Tween::killTweensOf(hint);
    hint->setAlpha(1);
    TweenVars fade;
    fade.alpha = 0;
    fade.delay = holdSeconds;
    Tween::to(hint, 0.5, fade);
}

}
