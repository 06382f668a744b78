{{%AUTOESCAPE context="HTML"}}
{{!-- Every plain list: headings repeated on each page, group headings, totals where the report asks.
     The cells' look is named once here: a style read once, not once per cell of a long list. --}}
<style>
td.dati { border-bottom: 1px solid #d0d0d0 }
td.totale { font-weight: bold; border-top: 1px solid #555555 }
td.nowrap { white-space: nowrap }
td.normal { white-space: normal }
</style>
{{#TABELLA}}
{{#TITOLO_TABELLA}}<p style="font-size: 10pt; font-weight: bold; margin-top: 10px; margin-bottom: 4px">{{TITOLO}}</p>{{/TITOLO_TABELLA}}
<table width="100%" cellspacing="0" cellpadding="3" style="font-size: {{CARATTERE}}">
<thead><tr>{{#COLONNA}}<th align="{{ALLINEA}}" style="background-color: #dfe5ee; border-bottom: 1px solid #555555">{{DIDASCALIA}}</th>{{/COLONNA}}</tr></thead>
{{#RIGA}}{{#GRUPPO}}<tr><td colspan="{{COLONNE}}" style="background-color: #f0f2f5; font-weight: bold; border-bottom: 1px solid #999999">{{TESTO}}</td></tr>{{/GRUPPO}}{{#DATI}}<tr>{{#CELLA}}<td align="{{ALLINEA}}" class="dati {{A_CAPO}}">{{TESTO}}</td>{{/CELLA}}</tr>{{/DATI}}{{#TOTALE}}<tr>{{#CELLA}}<td align="{{ALLINEA}}" class="totale {{A_CAPO}}">{{TESTO}}</td>{{/CELLA}}</tr>{{/TOTALE}}{{#SALDO_GRUPPO}}<tr><td colspan="{{COLONNE}}" align="right" style="font-weight: bold">{{TESTO}}</td></tr>{{/SALDO_GRUPPO}}{{#NESSUN_DATO}}<tr><td colspan="{{COLONNE}}" style="font-style: italic; padding: 6px">Nessun dato</td></tr>{{/NESSUN_DATO}}{{/RIGA}}
</table>
{{#RIEPILOGO}}<p></p><table cellspacing="0" cellpadding="3" align="right" style="border-collapse: collapse">
{{#VOCE}}<tr><td style="font-weight: bold">{{ETICHETTA}}</td><td align="right" style="font-weight: bold; border-bottom: 1px solid #d0d0d0">{{VALORE}}</td></tr>{{/VOCE}}
</table>{{/RIEPILOGO}}
{{/TABELLA}}
