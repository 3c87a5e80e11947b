/*
 * Supplies the stylesheet that MainClientArea sets on itself in its constructor, so its rules
 * reach every child widget of the page. Rules pick widgets by the object name MainClientArea or by
 * the dynamic properties role and, for strip frames, tie, which the constructor and the refreshes
 * set. Several colours repeat the painted ones in main_palette.h, such as #2F9BFF for kAccent,
 * #1F3A55 for kTiedFill and #E3C16F for kFocusMark. A change to one of these colours must be made
 * in both places, or the painted and styled parts will differ. Qt matches property selectors when
 * a widget is polished, so a changed property shows once the widget's style is applied again.
 */
#include "ui/main/main_style.h"

namespace korvel::ui {

// Returns the same fixed sheet on each call. The text is a raw string literal, so the quotes and #
// signs inside it need no escaping.
QString MainPageStyleSheet() {
    // Between rules of equal specificity the later one wins. So the band rule overrides the shared
    // value and band background and border, and the tool and eqMode padding of 3px 4px overrides
    // the shared 0px 2px. The focus rules near the end replace the border of a checked or hovered
    // button while keeping its checked background; a checked mute with focus, for example, shows
    // red inside an amber frame. The handle margin of -7px lets the slider handle reach past the
    // 4px groove. Zero-width add-line and sub-line hide the scroll bar's arrow buttons.
    return QStringLiteral(R"(
#MainClientArea { background: #17191C; }

*[role="eqArea"] { background: #1F2226; border: 1px solid #2C3036; border-radius: 6px; }
*[role="side"] { background: transparent; }
*[role="panel"] { background: #1F2226; border: 1px solid #2C3036; border-radius: 6px; }
*[role="bandTable"] { background: transparent; }
QStackedWidget[role="curves"] { background: #1B1D21; border-left: 1px solid #2C3036; }
QStackedWidget[role="strips"] { background: transparent; }

QLabel[role="heading"] { color: #E6E8EB; }
QLabel[role="fieldCaption"], QLabel[role="rowCaption"], QLabel[role="legend"],
QLabel[role="scale"], QLabel[role="stripCaption"], QLabel[role="bandId"] { color: #8C929A; }

QLineEdit[role="value"], QLineEdit[role="band"] {
    background: #111315; color: #E8EAED; border: 1px solid #383D44; border-radius: 3px;
    padding: 0px; selection-background-color: #2F9BFF; selection-color: #FFFFFF;
}
QLineEdit[role="value"]:focus { border: 1px solid #2F9BFF; }
QLineEdit[role="band"] { background: #14171A; border: none; border-radius: 0px; }
QLineEdit[role="band"]:hover { background: #191D21; }
QLineEdit[role="band"]:focus { background: #12304D; color: #FFFFFF; }
QLineEdit[role="band"]:disabled { color: #50555C; background: #191B1E; }

QPushButton[role="tool"], QPushButton[role="eqMode"], QPushButton[role="phase"],
QPushButton[role="link"], QPushButton[role="delayUnit"], QPushButton[role="mute"] {
    background: #2B2F35; border: 1px solid #3D424A; border-radius: 4px; padding: 0px 2px;
}
QPushButton[role="tool"], QPushButton[role="eqMode"], QPushButton[role="phase"],
QPushButton[role="link"] { color: #DDE1E6; }
QPushButton[role="tool"]:hover, QPushButton[role="eqMode"]:hover, QPushButton[role="phase"]:hover,
QPushButton[role="link"]:hover, QPushButton[role="delayUnit"]:hover,
QPushButton[role="mute"]:hover { background: #343941; border-color: #4A5059; }
QPushButton[role="tool"]:pressed, QPushButton[role="eqMode"]:pressed,
QPushButton[role="delayUnit"]:pressed { background: #22262B; }
QPushButton[role="eqMode"] { color: #8CC8FF; font-weight: bold; }
QPushButton[role="tool"], QPushButton[role="eqMode"] { padding: 3px 4px; }
QPushButton[role="mute"]:checked { background: #B3261E; border-color: #E0443A; }
QPushButton[role="phase"]:checked { background: #8A5A00; border-color: #D89A1E; color: #FFFFFF; }
QPushButton[role="link"]:checked { background: #1F3A55; border-color: #2F9BFF; color: #FFFFFF; }

QPushButton[role="route"] {
    background: #121417; border: 1px solid #464C55; border-radius: 3px; padding: 0px;
}
QPushButton[role="route"]:hover { border-color: #8CC8FF; }
QPushButton[role="route"]:checked { background: #2F9BFF; border-color: #8CC8FF; }
QPushButton[role="routeCaption"] {
    background: transparent; border: none; padding: 0px 1px; text-align: left;
}
QPushButton[role="routeCaption"]:hover { background: #2B2F35; border-radius: 2px; }

QPushButton[role="bridge"] {
    background: #20242A; color: #AEB4BC; border: 1px solid #3A3F47; border-radius: 4px;
    padding: 0px 4px;
}
QPushButton[role="bridge"]:hover { border-color: #5A616B; }
QPushButton[role="bridge"]:checked { background: #1F3A55; color: #FFFFFF; border-color: #2F9BFF; }
QPushButton[role="bridge"]:disabled { background: #1B1D21; color: #4A4F56; border-color: #26292E; }

QPushButton[role="curve"] {
    background: transparent; color: #7E858E; border: 1px solid #2C3036; border-radius: 3px;
    padding: 0px 4px; text-align: left;
}
QPushButton[role="curve"]:hover { border-color: #4A5059; }
QPushButton[role="curve"]:checked { background: #2A2E34; color: #FFFFFF; border-color: #4A5059; }

QPushButton[role="bypass"] {
    background: #121417; border: 1px solid #383D44; border-radius: 3px;
}
QPushButton[role="bypass"]:checked { background: #2F9BFF; border-color: #8CC8FF; }

QFrame[role="strip"] {
    background: #1F2226; border: 1px solid #2C3036; border-radius: 6px;
}
QFrame[role="strip"][tie="tied"] { background: #1D2632; border: 1px solid #2F9BFF; }
QFrame[role="strip"][tie="current"] { background: #1B2A3B; border: 1px solid #8CC8FF; }

QSlider[role="level"], QSlider[role="bandGain"] { background: transparent; }
QSlider[role="level"]::groove:vertical, QSlider[role="bandGain"]::groove:vertical {
    background: #0E1012; border: 1px solid #2C3036; width: 4px; border-radius: 2px;
}
QSlider[role="level"]::add-page:vertical { background: #2F9BFF; border-radius: 2px; }
QSlider[role="level"]::sub-page:vertical, QSlider[role="bandGain"]::sub-page:vertical,
QSlider[role="bandGain"]::add-page:vertical { background: transparent; }
QSlider[role="level"]::handle:vertical, QSlider[role="bandGain"]::handle:vertical {
    background: #D5D9DF; border: 1px solid #0E1012; height: 8px; margin: 0px -7px;
    border-radius: 2px;
}
QSlider[role="level"]::handle:vertical:hover, QSlider[role="bandGain"]::handle:vertical:hover {
    background: #FFFFFF;
}

QScrollArea[role="stripScroller"], QScrollArea[role="stripScroller"] > QWidget {
    background: transparent;
}
QScrollArea[role="stripScroller"] QScrollBar:horizontal {
    background: #17191C; height: 8px; margin: 0px; border: none;
}
QScrollArea[role="stripScroller"] QScrollBar::handle:horizontal {
    background: #3A3F47; border-radius: 3px; min-width: 40px; margin: 1px 0px;
}
QScrollArea[role="stripScroller"] QScrollBar::handle:horizontal:hover { background: #4A5059; }
QScrollArea[role="stripScroller"] QScrollBar::add-line:horizontal,
QScrollArea[role="stripScroller"] QScrollBar::sub-line:horizontal {
    width: 0px; border: none; background: none;
}
QScrollArea[role="stripScroller"] QScrollBar::add-page:horizontal,
QScrollArea[role="stripScroller"] QScrollBar::sub-page:horizontal {
    background: none;
}

QComboBox[role="list"] {
    background: #111315; color: #E8EAED; border: 1px solid #383D44; border-radius: 3px;
    padding: 1px 4px;
}
QComboBox[role="list"]:hover { border-color: #4A5059; }

QLineEdit[role="value"]:disabled, QComboBox[role="list"]:disabled {
    background: #191B1E; color: #50555C; border-color: #2A2D32;
    selection-background-color: #191B1E; selection-color: #50555C;
}
QPushButton[role="tool"]:disabled, QPushButton[role="eqMode"]:disabled,
QPushButton[role="phase"]:disabled, QPushButton[role="link"]:disabled,
QPushButton[role="delayUnit"]:disabled, QPushButton[role="mute"]:disabled,
QPushButton[role="route"]:disabled, QPushButton[role="routeCaption"]:disabled,
QPushButton[role="curve"]:disabled, QPushButton[role="bypass"]:disabled {
    background: #1B1D21; color: #4A4F56; border-color: #26292E;
}
/* The keyboard focus mark (Tab): an amber frame, apart from every checked look */
QPushButton[role="tool"]:focus, QPushButton[role="eqMode"]:focus, QPushButton[role="phase"]:focus,
QPushButton[role="link"]:focus, QPushButton[role="delayUnit"]:focus,
QPushButton[role="mute"]:focus, QPushButton[role="route"]:focus,
QPushButton[role="curve"]:focus, QPushButton[role="bypass"]:focus,
QPushButton[role="bridge"]:focus, QComboBox[role="list"]:focus {
    border: 1px solid #E3C16F;
}
QPushButton[role="routeCaption"]:focus { border: 1px solid #E3C16F; border-radius: 2px; }
QSlider[role="level"]:focus, QSlider[role="bandGain"]:focus {
    border: 1px solid #E3C16F; border-radius: 2px;
}
QSlider[role="level"]::handle:vertical:disabled,
QSlider[role="bandGain"]::handle:vertical:disabled { background: #4A4F56; }
QComboBox[role="list"] QAbstractItemView {
    background: #1F2226; color: #E8EAED; selection-background-color: #2F9BFF;
    border: 1px solid #383D44;
}
)");
}

}  // namespace korvel::ui
