#pragma once
// What a fetched page looks like to a health check: has it a form, one a site can be submitted
// with, is it a parked domain. Pages are given as text (see PageText::decode).
#include <QString>

namespace PageTraits {

bool hasForm(const QString &html);

// A form a site could be submitted with: two or more text fields, or one named for an address,
// a title, a description or an e-mail. A parking page's search box is one plain field.
bool hasSubmissionForm(const QString &html);

// The phrases and parking services a domain-parking or for-sale page shows. A live directory
// can show them too (a "Domain Parking" category, a link to a parking service), so the health
// check calls a page parked only when it has no submission form.
bool looksParked(const QString &html);

} // namespace PageTraits
