#pragma once
// The news screen: the keyword input's submit asks the platform for the matching articles and
// replaces the rows with one row an article; a row's click opens the article in the browser.
#include <vector>

#include "AppScripts/HomeData.h"
#include "AppScripts/HomeSections.h"
#include "AppScripts/Panel.h"
#include "Engine/UI/InputField.h"

namespace AppScripts {

class ArticleContent : public Engine::ComponentOf<ArticleContent> {
public:
    AppScripts::ArticleContentData ArticleContentData;
    R<Label> Text_Title, Text_Date, Text_Description;

    void ApplyContent();
    void OpenArticle();
};

class NewsPanel : public Engine::ComponentOf<NewsPanel, Panel> {
public:
    static bool Inited;
    R<Engine::UI::InputField> Text_SearchKeyword;
    std::vector<R<ArticleContent>> ArticleResult;
    bool searchWired = false;  // the input's submit and the search button call OnSubmit

    static NewsPanel* Singleton();
    void Init() { Inited = true; }
    void Start() override;
    void OnSubmit() { CreateContext(); }
    void CreateContext();

private:
    Engine::Task<void> Search(std::vector<std::string> keywords);
    int serial_ = 0;
};

}  // namespace AppScripts
