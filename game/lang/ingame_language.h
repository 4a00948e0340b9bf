#pragma once
// Fills the fixed labels of the gameplay scene (HUD, preparation, pause, end panel, the list
// panels' questions, the rate dialog) in the player's language, once when the scene starts.
//
// The scene places it on an object that is active at the start and links each field to an object
// holding a Label, by path from a root object ("UI/PanelPause/Title") or by name anywhere
// ("/PauseTitle"); labels under hidden panels are filled too. A field left out stays unfilled.
// Link caption labels only: a label whose text the HUD rewrites (a score figure) loses this one.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/label.h"

namespace brondix {

class IngameLanguage : public bx::Component {
public:
    bx::Link<bx::Label> lbScore, lbBest, lbPrevPose, lbNextPose, lbCharacters, lbVehicles, lbProps, lbStart, lbReset,
        lbEject, lbDone, lbCoinsEarned, lbDamageScore, lbAirTimeScore, lbFlipScore, lbBoneBreaking,
        lbVehicleBreaking, lbAgain, lbToLevels, lbTitlePause, lbResume, lbToLevelsPause, lbTryLuck, lbWatch,
        lbCancel, lbPanelCharacter, lbPanelVehicle, lbPanelProp, lbYesChar, lbNoChar, lbYesVe, lbNoVe, lbYesProp,
        lbNoProp, lbOverview, lbrateNow, lbLater, lbNever, lbtitlelike, lblikedesc;

    // Sets every linked label to its text at `langid`.
    void ShowLanguage(int langid);

    // After every creation handler of the scene, so the settings object has set the language.
    void Start() override;
    void Read(bx::FieldReader& r) override;
};

}  // namespace brondix
