#include "account/AccountAvatar.h"

#include "base/Palette.h"
#include "base/Typo.h"

#include <QPainter>

AccountAvatar::AccountAvatar(std::optional<QString> name, QString email, QWidget* parent)
    : QWidget(parent), text_(initial(name, email)) {
    setFixedSize(sizeHint());
    // The name or address shown beside the badge carries the meaning.
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

QString AccountAvatar::initial(const std::optional<QString>& name, const QString& email) {
    const QString source = name && !name->isEmpty() ? *name : email;
    if (source.isEmpty()) return {};
    // A character outside the basic plane is two UTF-16 units.
    const int length = source.at(0).isHighSurrogate() && source.size() > 1 ? 2 : 1;
    return source.left(length).toUpper();
}

void AccountAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::accentSoft());
    p.drawEllipse(rect());
    QFont f = Typo::body();
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(Palette::accentText());
    p.drawText(rect(), Qt::AlignCenter, text_);
}
