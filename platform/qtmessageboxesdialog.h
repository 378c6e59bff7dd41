// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/messageboxes.h"

class QWidget;

namespace platform {

// QMessageBox behind the MessageBoxes seam, modal to the given parent window.
class QtMessageBoxesDialog : public MessageBoxes
{
public:
    explicit QtMessageBoxesDialog(QWidget *parent)
        : m_parent(parent)
    {}
    void warning(const QString &title, const QString &text) override;
    // True when the check box is ticked as the box closes, however it was closed.
    bool warningWithCheck(const QString &title, const QString &text,
                          const QString &check) override;
    // Details shows as the informative text and more as the detailed text; the box widens so each
    // line of details stays whole.
    void warningWithDetails(const QString &title, const QString &text, const QString &details,
                            const QString &more) override;
    void plain(const QString &title, const QString &text) override;
    void plainWithDetails(const QString &title, const QString &text, const QString &details,
                          const QString &more) override;
    // YesOrNo defaults to No; other questions offer Replace beside Cancel and return true only for
    // Replace.
    bool ask(const QString &title, const QString &text, Question question) override;

private:
    QWidget *m_parent;
};

} // namespace platform
