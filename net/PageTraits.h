#pragma once
// What a fetched page looks like to a health check: has it a form, is it a parked domain.
#include <QByteArray>

namespace PageTraits {

bool hasForm(const QByteArray &html);

// A domain-parking or for-sale page, by the phrases and parking services such pages show.
bool looksParked(const QByteArray &html);

} // namespace PageTraits
