#pragma once

#include "engine/base/Ref.hpp"

#include <string>

// One entry of the maker's catalogue: an app or a sticker set.
class AppInfo : public eng::Ref {
public:
    static AppInfo* create(); // autoreleased, after init()
    void init();

    void Set_AppNum(int n) { AppNum = n; }
    int Get_AppNum() const { return AppNum; }
    void SetStr_Icon(const std::string& path) { Icon = path + ".png"; }
    const std::string& GetStr_Icon() const { return Icon; }
    void SetStr_AppTitle(const std::string& s) { Title = s; }
    const std::string& GetStr_AppTitle() const { return Title; }
    void SetStr_AppIntro(const std::string& s) { Intro = s; }
    const std::string& GetStr_AppIntro() const { return Intro; }

    // The links are built by the catalogue reader from checked ids ("" when an
    // id does not have its form).
    void SetUrl_Ios(const std::string& link) { UrlIos = link; }
    const std::string& GetUrl_Ios() const { return UrlIos; }
    void SetUrl_Android(const std::string& link) { UrlAndroid = link; }
    const std::string& GetUrl_Android() const { return UrlAndroid; }
    void SetUrl_Amazon(const std::string& link) { UrlAmazon = link; }
    const std::string& GetUrl_Amazon() const { return UrlAmazon; }
    // The maker's site page of an app: site address + page + ".html".
    void SetUrl_Site(const std::string& siteAddress, const std::string& page);
    // A sticker set's page, as given.
    void SetUrl_PC(const std::string& link) { UrlPC = link; }
    const std::string& GetUrl_PC() const { return UrlPC; }

    void Set_Sale() { SaleFlg = true; }
    void Set_SaleFree() { SaleFlg = false; }
    bool isSaleFree() const { return !SaleFlg; }
    bool isSale() const { return SaleFlg; }
    void Set_TypeApp() { AppType = 1; }
    void Set_TypeStamp() { AppType = 2; }
    bool isTypeStamp() const { return AppType == 2; }

    int Get_GenreNum() const { return GenreNum; }
    void SetGenre_SANSU() { GenreNum = 2; }
    void SetGenre_KOKUGO() { GenreNum = 3; }
    void SetGenre_EIGO() { GenreNum = 4; }
    void SetGenre_KANKOKU() { GenreNum = 5; }
    void SetGenre_SYAKAI() { GenreNum = 6; }
    void SetGenre_SEIKATU() { GenreNum = 7; }
    void SetGenre_RIKA() { GenreNum = 8; }
    void SetGenre_ASOBI() { GenreNum = 9; }
    // The genre by its catalogue key; any other text leaves 0.
    void SetGenre(const std::string& key);

private:
    AppInfo() = default;

    int AppNum = 0;
    std::string Icon;
    std::string Title;
    std::string Intro;
    std::string UrlIos;
    std::string UrlAndroid;
    std::string UrlAmazon;
    std::string UrlPC;
    int GenreNum = 0;
    bool SaleFlg = false;
    int AppType = 1;
};
