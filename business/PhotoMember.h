#pragma once

#include <QList>
#include <QString>

class QImage;

// One document photo the materials pages ask for, as data: the item key that selects it, its
// view class, the caption its nib shows, the sample picture, the longer side a new photo is
// reduced to, the own/agent captions the page writes (identity and residence documents only)
// and the messages of the presence check with their seconds.
struct PhotoMember {
  QString key;
  QString className;
  QString title;
  QString sample;
  int bound = 750;
  QString ownCaption;
  QString agentCaption;
  QString missing;
  QString retake;
  QString agentMissing;
  QString agentRetake;
  int missingSeconds = 2;
  int retakeSeconds = 2;

  // Identity and residence documents: captions and messages differ for the holder and an agent.
  bool HasNature() const { return !agentCaption.isEmpty(); }
  // The photo reduced to this member's bound by the shared scaling helpers.
  QImage Scaled(const QImage& photo) const;

  // Every member, in the order the materials page tests the photo keys.
  static const QList<PhotoMember>& Table();
  // The member of a photo key; nullptr for a key outside the table.
  static const PhotoMember* ForKey(const QString& key);
};
