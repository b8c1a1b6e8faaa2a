#pragma once

// The game's small enumerations, apart from GameManager so that pure table
// modules can name them without the engine's scene classes.

// Play modes (value of GameManager::PlayMode).
enum PlayModeType {
    Mode_Challenge = 1,
    Mode_Training = 2,
    Mode_ChallengeSpell = 3,
    Mode_Sparring = 4,
    Mode_Street = 5,
    Mode_ChallengeNoLimit = 6,
    Mode_ChallengeNoLimitSpell = 7,
    Mode_TimeAttack = 8,
    Mode_SparringSpell = 14,
    Mode_StreetSpell = 15,
    Mode_TimeAttackSpell = 18,
    Mode_ChallengeHard = 21,
    Mode_Dic = 101,
};

// Screen now shown (value of GameManager::SceneNum); only the music depends on it.
enum SceneType {
    Scene_None = 0,
    Scene_Opening = 1,
    Scene_ChallengeMenu = 2,
    Scene_SparringMenu = 3,
    Scene_StreetMenu = 4,
    Scene_Taisen = 5,
    Scene_DorvApp = 6,
    Scene_Dic = 7,
    Scene_Kekka = 8,
    Scene_Mokuhyo = 9,
    Scene_Setumei = 10,
    Scene_TraingMenu = 11,
    Scene_PrivacyPolicy = 12,
    Scene_IntroSticker = 13,
};

// Stored display-language choice (value of GameManager::CountryNum).
enum CountryType { Country_JP = 0, Country_US = 1, Country_FR = 2, Country_ES = 3 };

// Display language in the engine's numbering of device languages.
enum LangType { Lang_English = 0, Lang_French = 2, Lang_Spanish = 5, Lang_Japanese = 9 };

enum InputModeType { InputMode_Read = 0, InputMode_Spell = 1 };

// 0 only occurs in storage: it means "never chosen".
enum YomiMojiType { YomiMoji_None = 0, YomiMoji_Kana = 1, YomiMoji_Roma = 2 };

enum RoundTimeSetting { RoundTime_120 = 0, RoundTime_90 = 1, RoundTime_60 = 2, RoundTime_30 = 3 };

enum StoreKind { Store_GooglePlay = 1, Store_Amazon = 2, Store_Samsung = 3 };
