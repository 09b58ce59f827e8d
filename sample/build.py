#!/usr/bin/env python3
"""Writes the sample catalogue's source folder (catalogue/) from the stories in monsoon.py and shorts.py,
the drawings in art/ and the sounds and video in media/. Run art/draw.py and make_media.sh first when
the drawings or sounds change; the results of all three are committed."""
import json
import os
import shutil

import monsoon
import shorts
from storykit import ART, HERE, MEDIA, dump

OUT = os.path.join(HERE, "catalogue")

SHELVES = [
    {"Id": "mystery", "Title": {"en": "Mysteries", "hi": "रहस्य", "ar": "ألغاز"}, "SortMethod": "release-date"},
    {"Id": "fantasy", "Title": {"en": "Fantasy", "hi": "कल्पनालोक", "ar": "خيال"}, "SortMethod": "id"},
    {"Id": "heartwarming", "Title": {"en": "Heartwarming", "hi": "दिल को छू लेने वाली", "ar": "قصص دافئة"},
     "SortMethod": "episode-started"},
]

STORIES = {
    "monsoon-lanterns": {
        "Title": {"en": "Monsoon Lanterns", "hi": "मानसून की लालटेनें"},
        "Description": {"en": "In a rainy hill town the great clock has stopped, and the Festival of Light cannot begin.",
                        "hi": "बारिश में भीगे एक पहाड़ी शहर की बड़ी घड़ी रुक गई है, और रोशनी का त्योहार शुरू नहीं हो सकता।"},
        "Shelves": ["mystery", "heartwarming"], "Status": {"en": "Complete in three episodes", "hi": "तीन कड़ियों में पूरी"},
        "ReleaseDate": "2026-12-18", "FinishRate": "0.72", "EpisodeStart": "340", "ShowVideo": True,
        "episodes": monsoon.EPISODES},
    "the-star-seller": {
        "Title": {"en": "The Star Seller", "hi": "तारों का सौदागर", "ar": "بائع النجوم"},
        "Description": {"en": "A boy in the dunes swears his stars are real.", "hi": "टीलों में एक लड़का क़सम खाता है कि उसके तारे असली हैं।",
                        "ar": "فتى في الكثبان يقسم أن نجومه حقيقية."},
        "Shelves": ["fantasy"], "ReleaseDate": "2026-12-10", "FinishRate": "0.9", "EpisodeStart": "120",
        "episodes": shorts.STORIES["the-star-seller"]},
    "the-lighthouse-cat": {
        "Title": {"en": "The Lighthouse Cat", "hi": "प्रकाशस्तंभ की बिल्ली"},
        "Description": {"en": "A storm, a lost boat and a cat who knows best.", "hi": "एक तूफ़ान, एक भटकी नाव और एक बिल्ली जो सब जानती है।"},
        "Shelves": ["heartwarming", "fantasy"], "ReleaseDate": "2026-11-28", "FinishRate": "0.81", "EpisodeStart": "95",
        "episodes": shorts.STORIES["the-lighthouse-cat"]},
    "kites-over-kesarpur": {
        "Title": {"en": "Kites over Kesarpur", "hi": "केसरपुर की पतंगें"},
        "Description": {"en": "Every rooftop has a kite, and every kite wants to win.", "hi": "हर छत पर एक पतंग, और हर पतंग जीतना चाहती है।"},
        "Shelves": ["heartwarming"], "ReleaseDate": "2026-11-14", "FinishRate": "0.77", "EpisodeStart": "210",
        "episodes": shorts.STORIES["kites-over-kesarpur"]},
    "the-backwards-clock": {
        "Title": {"en": "The Backwards Clock", "hi": "उल्टी चलती घड़ी"},
        "Description": {"en": "At midnight the tower clock starts to run the wrong way.", "hi": "आधी रात को घंटाघर की घड़ी उल्टी चलने लगती है।"},
        "Shelves": ["mystery"], "ReleaseDate": "2026-12-02", "FinishRate": "0.64", "EpisodeStart": "150",
        "episodes": shorts.STORIES["the-backwards-clock"]},
}

CATALOGUE = {
    "RootUri": "http://127.0.0.1:8080/",
    "DefaultLanguage": "en",
    "Shelves": SHELVES,
    "Stories": list(STORIES),
    "Items": [
        {"ItemId": "dailyreward", "Bundle": {"Currencies": {"GM": 5}}},
        {"ItemId": "loginreward", "Bundle": {"Currencies": {"GM": 10}}},
        {"ItemId": "referralreward", "Bundle": {"Currencies": {"GM": 15}}},
        {"ItemId": "adreward__gem", "Bundle": {"Currencies": {"GM": 2}}},
        {"ItemId": "adreward__key", "Bundle": {"Currencies": {"KY": 1}}},
        {"ItemId": "monsoon-silk-lantern", "Price": {"GM": 10}},
        {"ItemId": "monsoon-brass-lantern", "Price": {"GM": 15}},
    ],
    "InitialVirtualCurrency": {"GM": 20, "KY": 1},
    "Settings": {
        "LinkUris": {"privacy": "https://example.org/privacy", "terms": "https://example.org/terms"},
        "AutoplayInterval": 5, "ContentExpiryAge": 2, "OnboardingAudioEnabled": False, "PfScriptRevision": 0,
        "MinAndroidBuildNumber": -1, "MinAndroidOptionalBuildNumber": -1,
        "LoadingScreenPoster": {"Type": "Story", "StoryId": "monsoon-lanterns"},
        "QuickStartDefault": {"Mode": 0, "Genres": [{"GenreId": "mystery", "StoryId": "monsoon-lanterns"},
                                                    {"GenreId": "fantasy", "StoryId": "the-star-seller"},
                                                    {"GenreId": "heartwarming", "StoryId": "kites-over-kesarpur"}]},
        "QuickStartFilterGroups": [],
    },
}

# The house ads: the carousel's banners (two stories' own posters and a picture of the daily reward) and one
# notice that the homepage shows once to each reader, with its texts as the document gives them.
ADS = {
    "HomepageBanner": {"Ads": [
        {"Id": "monsoon-spotlight", "Type": "content", "StoryId": "monsoon-lanterns"},
        {"Id": "daily-gems", "Type": "noninteractive", "Image": True},
        {"Id": "star-seller-spotlight", "Type": "content", "StoryId": "the-star-seller"},
    ]},
    "HomepagePopup": {"Ads": [
        {"Id": "welcome-notice", "Type": "text-notice", "Title": "Welcome to Quillmere",
         "Text": "New episodes every Friday. Come back each day for free gems."},
    ]},
    "Facebook": {"RewardedVideoPlacementId": "", "AppOpenInterstitialPlacementId": "",
                 "ContentInterstitialPlacementId": "", "BannerPlacementId": ""},
}

LANGUAGES = [
    {"Tag": "en", "CultureTag": "en-GB", "Styles": [
        {"Tag": "default", "Type": "Resource", "Uri": "fonts/NotoSans-Regular.ttf"},
        {"Tag": "bold", "Type": "Resource", "Uri": "fonts/NotoSans-Bold.ttf"}]},
    {"Tag": "hi", "CultureTag": "hi-IN", "Styles": [
        {"Tag": "default", "Type": "Resource", "Uri": "fonts/NotoSansDevanagari-Regular.ttf"},
        {"Tag": "bold", "Type": "Resource", "Uri": "fonts/NotoSansDevanagari-Bold.ttf"}]},
    {"Tag": "ar", "CultureTag": "ar-EG", "Styles": [
        {"Tag": "default", "Type": "Resource", "Uri": "fonts/NotoSansArabic-Regular.ttf"},
        {"Tag": "bold", "Type": "Resource", "Uri": "fonts/NotoSansArabic-Bold.ttf"}]},
]


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(OUT)
    dump(os.path.join(OUT, "catalogue.json"), CATALOGUE)
    languages = os.path.join(OUT, "languages")
    os.makedirs(languages)
    dump(os.path.join(languages, "languages.json"), LANGUAGES)
    with open(os.path.join(HERE, "ui-strings.json"), encoding="utf-8") as f:
        dump(os.path.join(languages, "ui-strings.json"), json.load(f))
    for name in sorted(os.listdir(os.path.join(ART, "languages"))):
        shutil.copyfile(os.path.join(ART, "languages", name), os.path.join(languages, name))
    ads = os.path.join(OUT, "ads")
    os.makedirs(ads)
    dump(os.path.join(ads, "ads.json"), ADS)
    for name in sorted(os.listdir(os.path.join(ART, "ads"))):
        shutil.copyfile(os.path.join(ART, "ads", name), os.path.join(ads, name))
    avatars = os.path.join(OUT, "avatars")
    os.makedirs(avatars)
    for name in sorted(os.listdir(os.path.join(ART, "avatars"))):
        shutil.copyfile(os.path.join(ART, "avatars", name), os.path.join(avatars, name))
    for story, info in STORIES.items():
        folder = os.path.join(OUT, "stories", story)
        os.makedirs(folder)
        episodes = [make() for make in info["episodes"]]
        record = {k: v for k, v in info.items() if k != "episodes"}
        record["Episodes"] = [e.id for e in episodes]
        record["FutureEpisodes"] = 0
        dump(os.path.join(folder, "story.json"), record)
        for name in sorted(os.listdir(os.path.join(ART, "posters", story))):
            shutil.copyfile(os.path.join(ART, "posters", story, name), os.path.join(folder, name))
        if record.get("ShowVideo"):
            shutil.copyfile(os.path.join(MEDIA, f"{story}-poster.mp4"), os.path.join(folder, "video.mp4"))
        for episode in episodes:
            episode.write(OUT)


if __name__ == "__main__":
    main()
