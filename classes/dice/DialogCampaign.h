#pragma once

#include "classes/dice/CampaignTexts.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/PanelDialog.h"

#include <QPointer>
#include <QString>

class CustomEvent;
class HttpClient;
class TextArea;
class TextField;

// The campaign data dialog: the campaign's encounter, party and players texts in three
// editable tabs and the published encounters in a fourth, fetched from the web host
// after a connection test; "save" posts the three texts to the campaign-data service and
// keeps a copy on the device. When the network is down the device copy is shown, and a
// failed upload can be kept on the device to be offered for upload at the next opening.
//
// Every way out raises, on the dialog, the opener's event {target "campaign", value 1}
// once, at the start of the closing slide; the dialog then deletes itself.
class DialogCampaign : public PanelDialog
{
    Q_OBJECT

public:
    using Tab = CampaignTab;

    explicit DialogCampaign(const QString &eventTitle, bool secondScreen = false);

    // A campaign text as it is posted and stored (see CampaignTexts).
    static QString processCampaignData(const QString &text);

    static const QString sampleEncounter;
    static const QString sampleParty;
    static const QString samplePlayers;
    static QString instructions(Tab tab);

    void testConnection();
    void getRemoteCampaignData();
    void setRemoteCampaignData();
    void saveLocalData();
    void addCampaignClose();

    void clickEncounter() { chooseTab(Tab::Encounter); }
    void clickParty() { chooseTab(Tab::Party); }
    void clickPlayer() { chooseTab(Tab::Player); }
    void clickPublished() { chooseTab(Tab::Published); }

    // --- for the tests and the opener ---
    TextArea *field(Tab tab) const;
    bool isNewCampaign() const { return newCampaign; }
    // True once the fields hold the campaign's texts, the sample texts or the device
    // copy: "save" does nothing before, so it never posts the fields' starting texts.
    bool canSave() const { return filled; }
    bool isUploading() const;
    Sprite *saveTarget() const { return saveButton; }
    // The standing questions, while they stand and are not yet answered.
    DialogConfirm *fetchQuestion() const { return retryGetQuestion; }
    DialogConfirm *uploadQuestion() const { return retrySetQuestion; }
    DialogConfirm *localDataQuestion() const { return localQuestion; }

protected:
    void addedToDisplay() override;

private:
    void chooseTab(Tab chosen);
    void fieldFocused();
    void fillFromModel();
    void showSamples();
    void markFilled(Tab part);
    void setFilled();
    // "save" takes taps, and looks it, only while a tap would post.
    void showSaveReady();
    // False (with a notice) for a fetched text longer than the record keeps.
    bool keepsText(Tab part, const QString &text);
    void fetchFailed();
    void uploadFailed();
    void uploadRefused();
    void refusedSetConfirm(const CustomEvent &e);
    // Opens a question whose answer, raised as `eventTitle`, goes to `answered`.
    DialogConfirm *ask(DialogConfirm *question, const QString &eventTitle,
                       void (DialogCampaign::*answered)(const CustomEvent &));
    void askLocalData();
    void localDataConfirm(const CustomEvent &e);
    void retryGetConfirm(const CustomEvent &e);
    void retrySetConfirm(const CustomEvent &e);
    double slideSeconds() const;

    QString _eventTitle;
    bool newCampaign = false;
    bool filled = false;
    int fetchRound = 0;   // drops replies of an earlier fetch
    int waitingParts = 0; // bits of the three editable texts still under way
    Tab tab = Tab::Encounter;

    Sprite *buttonBorder = nullptr;
    QPointer<Sprite> saveButton;
    TextField *txtInstructions = nullptr;
    TextArea *txtEncounter = nullptr;
    TextArea *txtParty = nullptr;
    TextArea *txtPlayer = nullptr;
    TextArea *txtPublished = nullptr;

    HttpClient *saver = nullptr; // the upload; the files are fetched by CampaignFetch
    int saveStatus = 0;

    QPointer<DialogConfirm> localQuestion;
    QPointer<DialogConfirm> retryGetQuestion;
    QPointer<DialogConfirm> retrySetQuestion;
};
