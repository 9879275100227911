#include "ui/Unit1.h"

#include "forms/application.h"
#include "forms/hexeditor.h"
#include "forms/opendialog.h"
#include "forms/rxspinedit.h"
#include "game/species.h"
#include "platform/coreedge.h"
#include "platform/romfile.h"
#include "starters/fieldbyte.h"
#include "starters/johtoprofile.h"
#include "starters/romprofile.h"
#include "starters/stages.h"
#include "starters/starterwords.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls.h"
#include "ui/formfont.h"
#include "ui/pokemonchooser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

TForm1 *Form1 = nullptr;

namespace {

constexpr int stageInterval = 1000; // ms

TRxSpinEdit *makeValueField(QWidget *parent, const QRect &geometry, const QString &accessibleName)
{
    auto *field = new TRxSpinEdit(parent);
    field->setGeometry(geometry);
    field->setEnabled(false);
    field->setAccessibleName(accessibleName);
    return field;
}

// The one local file, not a folder, that a drag carries; empty for anything
// else (several files, a folder, text, a remote address).
QString droppedFileName(const QMimeData *data)
{
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString fileName = urls.front().toLocalFile();
    return QFileInfo(fileName).isDir() ? QString() : fileName;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Quenvale"));
    setFont(formFont(11));
    move(194, 110);
    setFixedSize(370, 130);
    setAcceptDrops(true);

    Button1 = makeButton(this, QStringLiteral("Open rom"), {8, 8, 75, 65}, 16);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(96, 8, 265, 65);
    Label2 = makeLabel(this, QStringLiteral("Enter here Pokémons hex numbers"), {104, 16, 249, 20}, 16, false);
    // A spin edit's line edit lays out its text once in the application's
    // font before it takes the form's. With the form's font as the
    // application's for that while, the window loads no font before its
    // first frame that it does not draw with.
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(font());
    RxSpinEdit1 = makeValueField(this, {136, 40, 41, 21}, QStringLiteral("First Pokémon"));
    RxSpinEdit1->setArrowKeys(false);
    RxSpinEdit2 = makeValueField(this, {208, 40, 41, 21}, QStringLiteral("Second Pokémon"));
    RxSpinEdit3 = makeValueField(this, {272, 40, 41, 21}, QStringLiteral("Third Pokémon"));
    QApplication::setFont(applicationFont);
    Label1 = makeLabel(this, QStringLiteral("Rom must be Pokémon blue or red english verion"), {8, 80, 175, 40}, 16, true);
    Button2 = makeButton(this, QStringLiteral("Change Pokémons"), {208, 80, 153, 41}, 16);
    Button2->setEnabled(false);

    // Below the visible area and hidden as well, so that neither Tab nor
    // the mouse reaches them; the stage timers fire the buttons.
    HexEditor1 = new THexEditor(this);
    HexEditor1->setGeometry(16, 224, 320, 120);
    Button4 = makeButton(this, QStringLiteral("Button4"), {72, 208, 75, 25}, 11);
    Button3 = makeButton(this, QStringLiteral("Button3"), {160, 208, 75, 25}, 11);
    Button5 = makeButton(this, QStringLiteral("Button5"), {248, 208, 75, 25}, 11);
    for (QWidget *hidden : std::initializer_list<QWidget *>{HexEditor1, Button4, Button3, Button5}) {
        hidden->setFocusPolicy(Qt::NoFocus);
        hidden->setVisible(false);
    }

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->setNameFilter(QStringLiteral("GameBoy roms (*.gb)(*.gbc) (*.gb *.gbc)"));

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer3 = new QTimer(this);
    Timer4 = new QTimer(this);
    Timer5 = new QTimer(this);

    QWidget::setTabOrder(Button1, RxSpinEdit1);
    QWidget::setTabOrder(RxSpinEdit1, RxSpinEdit2);
    QWidget::setTabOrder(RxSpinEdit2, RxSpinEdit3);
    QWidget::setTabOrder(RxSpinEdit3, Button2);

    for (const ValueField field : valueFields) {
        describeField(field);
        connect(valueField(field), &TRxSpinEdit::textChanged, this, [this, field] { describeField(field); });
        connect(valueField(field), &TRxSpinEdit::chooseRequested, this, [this, field] { chooseSpecies(field); });
    }

    connect(Button1, &QPushButton::clicked, this, eventHandler(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, eventHandler(this, &TForm1::Button2Click));
    // Fired only from within a stage, whose handler reports their errors.
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

    const std::pair<QTimer *, void (TForm1::*)()> timers[] = {
        {Timer1, &TForm1::Timer1Timer}, {Timer2, &TForm1::Timer2Timer}, {Timer3, &TForm1::Timer3Timer},
        {Timer4, &TForm1::Timer4Timer}, {Timer5, &TForm1::Timer5Timer},
    };
    for (const auto &[timer, handler] : timers) {
        // Each fires once; a stage that fails therefore ends the sequence.
        timer->setInterval(stageInterval);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5% early
        connect(timer, &QTimer::timeout, this, eventHandler(this, handler));
    }
}

void TForm1::Button1Click()
{
    if (!OpenDialog1->execute())
        return;
    openRom(OpenDialog1->fileName());
}

void TForm1::openRom(const QString &fileName)
{
    OpenDialog1->setFileName(fileName);
    HexDocument &rom = HexEditor1->document();
    m_romProfile = loadRom(rom, fileName);
    for (const ValueField field : valueFields)
        describeField(field);
    for (QWidget *control : std::initializer_list<QWidget *>{RxSpinEdit1, RxSpinEdit2, RxSpinEdit3, Button2})
        control->setEnabled(true);
    if (!m_romProfile.recognised())
        QMessageBox::warning(this, QCoreApplication::applicationName(), unexpectedRomText(rom.fileName(), m_romProfile));
}

void TForm1::openRomLater(const QString &fileName)
{
    QTimer::singleShot(0, this, [this, fileName] { TApplication::runHandler([&] { openRom(fileName); }); });
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFileName(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QString fileName = droppedFileName(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over, so that a box it shows does not keep the
    // program the file came from waiting.
    openRomLater(fileName);
}

// Starts the change, one stage a second; a Gold, Silver or Crystal ROM
// whose fields name a byte the game refuses is told why, and nothing is
// written.
void TForm1::Button2Click()
{
    if (m_romProfile.johto) {
        const FieldTexts texts{coreText(RxSpinEdit1->text()), coreText(RxSpinEdit2->text()), coreText(RxSpinEdit3->text())};
        if (const std::optional<std::string> refused = refusedJohtoFields(*m_romProfile.johto, texts)) {
            QMessageBox::warning(this, QCoreApplication::applicationName(), qtText(*refused) + QStringLiteral("."));
            return;
        }
    }
    hide();
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
    Timer1->start();
}

void TForm1::Button3Click()
{
    writeField(ValueField::Second);
}

void TForm1::Button4Click()
{
    writeField(ValueField::First);
}

void TForm1::Button5Click()
{
    writeField(ValueField::Third);
}

// Writes a field's current text into the selected byte of the working copy;
// a text that gives no byte keeps the starter the ROM holds, when it is known.
void TForm1::writeField(ValueField field)
{
    writeFieldText(HexEditor1->document(), coreText(valueField(field)->text()), m_romProfile.keptStarter(field));
}

TRxSpinEdit *TForm1::valueField(ValueField field) const
{
    switch (field) {
    case ValueField::First:
        return RxSpinEdit1;
    case ValueField::Second:
        return RxSpinEdit2;
    case ValueField::Third:
        return RxSpinEdit3;
    }
    Q_UNREACHABLE();
}

// Tells, as the field's tooltip and to screen readers, which species its
// current text stands for.
void TForm1::describeField(ValueField field)
{
    TRxSpinEdit *const edit = valueField(field);
    const std::string text = coreText(edit->text());
    const QString description = qtText(m_romProfile.johto
        ? johtoStarterDescription(HexEditor1->document().bytes(), *m_romProfile.johto, text, m_romProfile.keptStarter(field))
        : starterDescription(text, m_romProfile.keptStarter(field)));
    edit->setToolTip(description);
    edit->setAccessibleDescription(description);
}

// Lets the user pick a field's species by name or by sight, from the
// pictures of the open ROM; the chooser opens on the species the field
// stands for. It is made for this choice and destroyed
// after it, so that no window of it outlives the choice or keeps this
// window's input.
void TForm1::chooseSpecies(ValueField field)
{
    TRxSpinEdit *const edit = valueField(field);
    const std::optional<quint8> shown = fieldByte(coreText(edit->text()));
    std::optional<quint8> picked;
    {
        PokemonChooser chooser(edit->accessibleName(), shown ? shown : m_romProfile.keptStarter(field),
                               {HexEditor1->document().bytes(), m_romProfile.recognised(), m_romProfile.johto}, this);
        if (chooser.exec() == QDialog::Accepted)
            picked = chooser.picked();
    }
    if (picked)
        edit->typeOver(qtText(indexText(*picked))); // as a field shows a species number
    activateWindow();
    edit->setFocus();
}

QPushButton *TForm1::writeButton(ValueField field) const
{
    switch (field) {
    case ValueField::First:
        return Button4;
    case ValueField::Second:
        return Button3;
    case ValueField::Third:
        return Button5;
    }
    Q_UNREACHABLE();
}

void TForm1::runStage(int stage)
{
    performStage(stage, HexEditor1->document(), m_romProfile, [this](ValueField field) { writeButton(field)->click(); });
    Form2->ProgressBar1->setValue(Form2->ProgressBar1->value() + 1);
}

void TForm1::Timer1Timer()
{
    runStage(1);
    Timer2->start();
}

void TForm1::Timer2Timer()
{
    runStage(2);
    Timer3->start();
}

void TForm1::Timer3Timer()
{
    runStage(3);
    Timer4->start();
}

void TForm1::Timer4Timer()
{
    runStage(4);
    Timer5->start();
}

void TForm1::Timer5Timer()
{
    runStage(5);
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
    Form2->hide();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    QCoreApplication::exit(0);
}
